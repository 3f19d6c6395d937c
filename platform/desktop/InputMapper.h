#pragma once

// InputMapper: SDL2 input and window events as the touches, keys and lifecycle calls a phone
// would give the game.
// Implements: left mouse = one finger; right-button drag = two fingers side by side moving
// together (a pan around the pointer); touch screens through SDL finger events, each move
// carrying every finger that is down (as Android reports moves); Escape, Backspace and AC Back =
// the back key, F1 and Menu = the menu key; F11 = full screen on and off; a new window size =
// resized; minimising, hiding or losing focus = background,
// restoring, showing or regaining focus = foreground (each once per change); closing = quit.
// Desktop habits on top: the mouse moving with no button down is a hover (menus highlight the
// item under it; leaving the window ends it); the wheel is a short two-finger drag away from
// everything on screen (it scrolls the level list and pans the board, and never presses an item);
// Space is the menu key (it pauses and resumes a game).
// SDL's mouse events made from touches and touch events made from the mouse are dropped, so a
// gesture reaches the game once. Fingers still down when the app leaves are cancelled.
// Does not implement: several mice, pinch, key repeat.
// Depends on: SDL2 events.

#include "platform/desktop/ShellEvent.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

union SDL_Event;

namespace desktop {

class InputMapper {
public:
    // Touch ids the mouse uses; finger ids start above them.
    static constexpr int kMouseFingerId = 0;
    static constexpr int kPanFingerIds[2] = {1, 2};
    static constexpr int kFirstTouchId = 10;
    // Half the distance between the two fingers of a mouse pan, in pixels.
    static constexpr float kPanHalfSpread = 40.0f;
    // How far one notch of the wheel drags, in window units.
    static constexpr float kWheelStep = 48.0f;
    // Where the wheel's fingers go down: left of the window, so no item is under them.
    static constexpr float kWheelFingersX = -10000.0f;

    // Sizes of the window (as SDL reports mouse positions) and of its drawable (the pixels the
    // game sees); they differ on high-density screens.
    InputMapper(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    void setSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

    std::vector<ShellEvent> map(const SDL_Event& event);

    bool inBackground() const { return mInBackground; }

private:
    eng::Point fromWindow(float x, float y) const;
    std::vector<eng::TouchInput> panFingers(const eng::Point& centre) const;
    std::vector<eng::TouchInput> fingersDown() const;
    void mouseButton(const SDL_Event& event, bool down, std::vector<ShellEvent>& out);
    void mouseMotion(const SDL_Event& event, std::vector<ShellEvent>& out);
    void mouseWheel(const SDL_Event& event, std::vector<ShellEvent>& out);
    void finger(const SDL_Event& event, std::vector<ShellEvent>& out);
    void lifecycle(bool toBackground, std::vector<ShellEvent>& out);
    void cancelAll(std::vector<ShellEvent>& out);

    float mScaleX = 1.0f;
    float mScaleY = 1.0f;
    float mPixelWidth = 0.0f;
    float mPixelHeight = 0.0f;
    bool mLeftDown = false;
    bool mPanning = false;
    eng::Point mMouse;
    eng::Point mPointer; // where the mouse was last seen
    eng::Point mPanCentre;
    std::map<std::pair<std::int64_t, std::int64_t>, eng::TouchInput> mFingers; // by SDL device and finger id
    bool mInBackground = false;
};

} // namespace desktop
