/*
 * Checks how a stream of SDL events becomes the shell's touches, hovers, keys and lifecycle
 * events. Small builders fill in zeroed SDL events, feed() passes them through a mapper in order,
 * and describe() turns each result into a line of text, so a test compares a whole sequence at
 * once. The mapper remembers the pointer, the fingers that are down and whether it is in the
 * background, so the order of events matters, and a second feed() on the same mapper goes on from
 * where the first stopped.
 */
#include "platform/desktop/InputMapper.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using desktop::InputMapper;
using desktop::ShellEvent;
using Kind = ShellEvent::Kind;

// `which` tells a real mouse, 0 here, from the SDL_TOUCH_MOUSEID that SDL puts on mouse events it
// makes out of touches.
SDL_Event mouseButton(bool down, Uint8 button, int x, int y, Uint32 which = 0)
{
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// The button mask and the relative motion stay zero, so a drag is recognised only from the press
// fed earlier.
SDL_Event mouseMotion(int x, int y, Uint32 which = 0)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// SDL gives finger positions as fractions of the window, not pixels: 0.5, 0.5 in an 800 by 400
// window is 400, 200. The default device is an ordinary one, unlike SDL_MOUSE_TOUCHID.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 3)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(SDL_Keycode code, Uint8 repeat = 0)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    e.key.repeat = repeat;
    return e;
}

// The event's data fields stay zero, so a size change built here carries no size.
SDL_Event window(Uint8 what)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// "began 0:10,20" style text of a touch event, to compare whole events at once.
std::string describe(const ShellEvent& event)
{
    // Every kind but Touches returns from inside the switch; Touches leaves it for the phase and
    // finger list below.
    switch (event.kind) {
    case Kind::Key: return eng::keyName(event.key);
    case Kind::Background: return "background";
    case Kind::Foreground: return "foreground";
    case Kind::Quit: return "quit";
    case Kind::Resized: return "resized";
    case Kind::FullscreenToggle: return "fullscreen";
    case Kind::Hover: {
        char text[48];
        std::snprintf(text, sizeof text, "hover %g,%g", static_cast<double>(event.pointer.x),
                      static_cast<double>(event.pointer.y));
        return text;
    }
    case Kind::Touches: break;
    }
    // Indexed by the numeric value of the phase, so the order must match the enum's, and a phase
    // added there needs a word here.
    static const char* const phases[] = {"began", "moved", "ended", "cancelled"};
    std::string text = phases[static_cast<int>(event.phase)];
    // Fingers are written in the event's own order, so the expected texts fix that order too.
    for (const eng::TouchInput& t : event.touches) {
        char part[48];
        std::snprintf(part, sizeof part, " %d:%g,%g", t.id, static_cast<double>(t.viewLocation.x),
                      static_cast<double>(t.viewLocation.y));
        text += part;
    }
    return text;
}

// One SDL event may yield no shell event or several; the results are joined into one flat list,
// without marking which input gave which line.
std::vector<std::string> feed(InputMapper& mapper, const std::vector<SDL_Event>& events)
{
    std::vector<std::string> out;
    for (const SDL_Event& e : events)
        for (const ShellEvent& event : mapper.map(e))
            out.push_back(describe(event));
    return out;
}

using Lines = std::vector<std::string>;

TEST(InputMapper, left_mouse_is_one_finger_in_drawable_pixels_and_hovers_between_presses)
{
    InputMapper mapper(640, 360, 1280, 720); // a high-density screen: two pixels per window unit
    // Window units are doubled, so 10,20 becomes 20,40. The -1,-1 on leaving the window is a
    // marker and is not scaled.
    EXPECT_EQ(feed(mapper,
                   {mouseMotion(5, 5), mouseButton(true, SDL_BUTTON_LEFT, 10, 20), mouseMotion(15, 25),
                    mouseButton(false, SDL_BUTTON_LEFT, 15, 25), mouseMotion(30, 30), window(SDL_WINDOWEVENT_LEAVE)}),
              (Lines{"hover 10,10", "began 0:20,40", "moved 0:30,50", "ended 0:30,50", "hover 60,60", "hover -1,-1"}));
}

SDL_Event wheel(int x, int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL)
{
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.x = x;
    e.wheel.y = y;
    e.wheel.direction = direction;
    return e;
}

// The wheel drags two fingers that go down left of the window, where no item can take them.
TEST(InputMapper, the_wheel_is_a_short_two_finger_drag_away_from_the_items)
{
    InputMapper mapper(800, 480, 800, 480);
    // The fingers sit 40 pixels either side of x -10000, at the pointer's height of 200 taken from
    // the motion before. One notch moves both by 48, from y 200 to 248.
    EXPECT_EQ(feed(mapper, {mouseMotion(300, 200), wheel(0, 1)}),
              (Lines{"hover 300,200", "began 1:-10040,200 2:-9960,200", "moved 1:-10040,200 2:-9960,200",
                     "moved 1:-10040,248 2:-9960,248", "ended 1:-10040,248 2:-9960,248"}));
    // No motion is fed here: the height of 200 is remembered from the previous feed. The flipped
    // notch moves both fingers 48 to the right, from -10040 to -9992.
    EXPECT_EQ(feed(mapper, {wheel(1, 0, SDL_MOUSEWHEEL_FLIPPED)}),
              (Lines{"began 1:-10040,200 2:-9960,200", "moved 1:-10040,200 2:-9960,200",
                     "moved 1:-9992,200 2:-9912,200", "ended 1:-9992,200 2:-9912,200"}));
    // Not while another gesture is on.
    EXPECT_EQ(feed(mapper, {mouseButton(true, SDL_BUTTON_LEFT, 10, 10), wheel(0, -1)}), (Lines{"began 0:10,10"}));
}

TEST(InputMapper, right_drag_is_a_two_finger_pan_around_the_pointer)
{
    InputMapper mapper(800, 480, 800, 480);
    // The fingers keep 40 pixels to each side of the pointer: a press at x 100 puts them at 60 and
    // 140, and moving to 130 puts them at 90 and 170.
    EXPECT_EQ(feed(mapper, {mouseButton(true, SDL_BUTTON_RIGHT, 100, 100),
                            mouseButton(true, SDL_BUTTON_LEFT, 100, 100), // ignored during the pan
                            mouseMotion(130, 90), mouseButton(false, SDL_BUTTON_RIGHT, 130, 90)}),
              (Lines{"began 1:60,100 2:140,100", "moved 1:60,100 2:140,100", "moved 1:90,90 2:170,90",
                     "ended 1:90,90 2:170,90"}));
}

TEST(InputMapper, synthetic_events_are_dropped_so_a_gesture_counts_once)
{
    InputMapper mapper(800, 480, 800, 480);
    // Positions and buttons are ordinary, so only the synthetic mouse and touch ids can be the
    // reason that nothing comes out.
    EXPECT_TRUE(feed(mapper, {mouseButton(true, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID),
                              mouseMotion(20, 20, SDL_TOUCH_MOUSEID),
                              mouseButton(false, SDL_BUTTON_LEFT, 20, 20, SDL_TOUCH_MOUSEID),
                              finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),
                              finger(SDL_FINGERUP, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)})
                    .empty());
}

TEST(InputMapper, fingers_get_small_ids_and_moves_carry_every_finger)
{
    InputMapper mapper(800, 400, 800, 400);
    // Finger ids start at 10, apart from the mouse's 0 and the two-finger gestures' 1 and 2. A
    // lift names just the finger that left, and its id is free again: 79 gets the 10 that 77 had.
    EXPECT_EQ(feed(mapper, {finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 78, 0.25f, 0.5f),
                            finger(SDL_FINGERMOTION, 77, 0.5f, 0.25f), finger(SDL_FINGERUP, 77, 0.5f, 0.25f),
                            finger(SDL_FINGERMOTION, 99, 0.1f, 0.1f), // never went down here
                            finger(SDL_FINGERDOWN, 79, 0.0f, 0.0f)}),
              (Lines{"began 10:400,200", "began 11:200,200", "moved 10:400,100 11:200,200", "ended 10:400,100",
                     "began 10:0,0"}));
}

TEST(InputMapper, keys)
{
    struct Case {
        SDL_Event event;
        Lines expected;
    };
    const Case cases[] = {
        {key(SDLK_ESCAPE), {"escape"}},  {key(SDLK_BACKSPACE), {"back"}}, {key(SDLK_AC_BACK), {"back"}},
        {key(SDLK_F1), {"menu"}},        {key(SDLK_MENU), {"menu"}},      {key(SDLK_a), {}},
        {key(SDLK_SPACE), {"menu"}}, // pauses and resumes a game
        {key(SDLK_F11), {"fullscreen"}}, {key(SDLK_ESCAPE, 1), {}}, // a held key repeats nothing
        {key(SDLK_UP), {"up"}},          {key(SDLK_DOWN), {"down"}},      {key(SDLK_LEFT), {"left"}},
        {key(SDLK_RIGHT), {"right"}},    {key(SDLK_RETURN), {"select"}},  {key(SDLK_KP_ENTER), {"select"}},
    };
    // A new mapper for each key, so no case depends on the one before.
    for (const Case& c : cases) {
        InputMapper mapper(800, 480, 800, 480);
        EXPECT_EQ(feed(mapper, {c.event}), c.expected) << c.event.key.keysym.sym;
    }
}

TEST(InputMapper, the_lifecycle_changes_once_and_cancels_fingers_that_are_down)
{
    InputMapper mapper(800, 480, 800, 480);
    // Losing focus and minimizing give one "background", restoring and regaining focus one
    // "foreground". The cancel comes before "background", and the release and press made in
    // between yield nothing. The last press begins normally, which shows that the cancelled finger
    // is not still held.
    EXPECT_EQ(feed(mapper, {mouseButton(true, SDL_BUTTON_LEFT, 10, 10), window(SDL_WINDOWEVENT_FOCUS_LOST),
                            window(SDL_WINDOWEVENT_MINIMIZED), mouseButton(false, SDL_BUTTON_LEFT, 10, 10),
                            mouseButton(true, SDL_BUTTON_LEFT, 10, 10), window(SDL_WINDOWEVENT_RESTORED),
                            window(SDL_WINDOWEVENT_FOCUS_GAINED), mouseButton(true, SDL_BUTTON_LEFT, 5, 5)}),
              (Lines{"began 0:10,10", "cancelled 0:10,10", "background", "foreground", "began 0:5,5"}));

    // A new size reaches the game as it is, in the background too (the layout waits for no one).
    EXPECT_EQ(feed(mapper, {window(SDL_WINDOWEVENT_SIZE_CHANGED)}), (Lines{"resized"}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(feed(mapper, {quit}), (Lines{"quit"}));
}

} // namespace
