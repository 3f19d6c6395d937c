/*
 * Turns each SDL event into zero or more ShellEvents, in the order the game should receive them.
 * map() picks the handler; the mouse, wheel and finger handlers share the record of what is
 * pressed, so a left drag, a right-button pan and real fingers never overlap. Positions become
 * drawable pixels before they are stored or sent. Going to the background first cancels whatever
 * is pressed, and pointer input is then dropped until the foreground returns.
 */
#include "platform/desktop/InputMapper.h"

#include <SDL.h>

#include <set>

namespace desktop {
namespace {

ShellEvent touchEvent(eng::TouchPhase phase, std::vector<eng::TouchInput> touches)
{
    ShellEvent event;
    event.kind = ShellEvent::Kind::Touches;
    event.phase = phase;
    event.touches = std::move(touches);
    return event;
}

ShellEvent simpleEvent(ShellEvent::Kind kind)
{
    ShellEvent event;
    event.kind = kind;
    return event;
}

ShellEvent hoverEvent(const eng::Point& at)
{
    ShellEvent event;
    event.kind = ShellEvent::Kind::Hover;
    event.pointer = at;
    return event;
}

ShellEvent keyEvent(eng::Key key)
{
    ShellEvent event;
    event.kind = ShellEvent::Kind::Key;
    event.key = key;
    return event;
}

} // namespace

InputMapper::InputMapper(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight)
{
    setSizes(windowWidth, windowHeight, pixelWidth, pixelHeight);
}

void InputMapper::setSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight)
{
    // Window units to drawable pixels: a 1280-wide window over a 2560-pixel drawable gives 2, so a
    // mouse x of 100 becomes 200. A window size of zero falls back to 1 rather than dividing by
    // it.
    mScaleX = windowWidth > 0 ? static_cast<float>(pixelWidth) / windowWidth : 1.0f;
    mScaleY = windowHeight > 0 ? static_cast<float>(pixelHeight) / windowHeight : 1.0f;
    // Kept apart from the scales because SDL gives finger positions as fractions of the window,
    // not in window units.
    mPixelWidth = static_cast<float>(pixelWidth);
    mPixelHeight = static_cast<float>(pixelHeight);
}

eng::Point InputMapper::fromWindow(float x, float y) const
{
    return eng::Point(x * mScaleX, y * mScaleY);
}

std::vector<eng::TouchInput> InputMapper::panFingers(const eng::Point& centre) const
{
    // Both fingers share the centre's y: a centre x of 400 puts them at 360 and 440. The spacing
    // never changes, so the gesture cannot read as a pinch.
    return {{kPanFingerIds[0], eng::Point(centre.x - kPanHalfSpread, centre.y)},
            {kPanFingerIds[1], eng::Point(centre.x + kPanHalfSpread, centre.y)}};
}

std::vector<eng::TouchInput> InputMapper::fingersDown() const
{
    std::vector<eng::TouchInput> touches;
    // The order follows the map's key, device then finger id, not the order in which the fingers
    // went down.
    for (const auto& entry : mFingers)
        touches.push_back(entry.second);
    return touches;
}

std::vector<ShellEvent> InputMapper::map(const SDL_Event& event)
{
    std::vector<ShellEvent> out;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // A release dropped here in the background leaves nothing pressed, because lifecycle() has
        // already cancelled the gesture.
        if (event.button.which != SDL_TOUCH_MOUSEID && !mInBackground)
            mouseButton(event, event.type == SDL_MOUSEBUTTONDOWN, out);
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID && !mInBackground)
            mouseMotion(event, out);
        break;
    case SDL_MOUSEWHEEL:
        if (event.wheel.which != SDL_TOUCH_MOUSEID && !mInBackground)
            mouseWheel(event, out);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        if (event.tfinger.touchId != SDL_MOUSE_TOUCHID && !mInBackground)
            finger(event, out);
        break;
    case SDL_KEYDOWN:
        if (event.key.repeat != 0)
            break;
        switch (event.key.keysym.sym) {
        case SDLK_ESCAPE: out.push_back(keyEvent(eng::Key::Escape)); break;
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK: out.push_back(keyEvent(eng::Key::Back)); break;
        case SDLK_UP: out.push_back(keyEvent(eng::Key::Up)); break;
        case SDLK_DOWN: out.push_back(keyEvent(eng::Key::Down)); break;
        case SDLK_LEFT: out.push_back(keyEvent(eng::Key::Left)); break;
        case SDLK_RIGHT: out.push_back(keyEvent(eng::Key::Right)); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: out.push_back(keyEvent(eng::Key::Select)); break;
        case SDLK_F1:
        case SDLK_MENU:
        case SDLK_SPACE: out.push_back(keyEvent(eng::Key::Menu)); break;
        case SDLK_F11: out.push_back(simpleEvent(ShellEvent::Kind::FullscreenToggle)); break;
        default: break;
        }
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        // One user action can raise several of these, such as minimised and then focus lost;
        // lifecycle() lets only the first through.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_FOCUS_LOST: lifecycle(true, out); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_FOCUS_GAINED: lifecycle(false, out); break;
        // Only announces the change. The scales stay as they were until setSizes() is called with
        // the new sizes.
        case SDL_WINDOWEVENT_SIZE_CHANGED: out.push_back(simpleEvent(ShellEvent::Kind::Resized)); break;
        case SDL_WINDOWEVENT_LEAVE:
            // Nothing is under a pointer that left the window.
            if (!mInBackground)
                out.push_back(hoverEvent(eng::Point(-1.0f, -1.0f)));
            break;
        default: break;
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND: lifecycle(true, out); break;
    case SDL_APP_DIDENTERFOREGROUND: lifecycle(false, out); break;
    case SDL_QUIT: out.push_back(simpleEvent(ShellEvent::Kind::Quit)); break;
    default: break;
    }
    return out;
}

void InputMapper::mouseButton(const SDL_Event& event, bool down, std::vector<ShellEvent>& out)
{
    const eng::Point at = fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
    mPointer = at;
    // One gesture at a time: the other button and real fingers wait until it ends.
    const bool busy = mLeftDown || mPanning || !mFingers.empty();
    // A release counts only if its own button began the gesture: letting go of the right button
    // during a left drag finds mPanning false and sends nothing.
    if (event.button.button == SDL_BUTTON_LEFT) {
        if (down && !busy) {
            mLeftDown = true;
            mMouse = at;
            out.push_back(touchEvent(eng::TouchPhase::Began, {{kMouseFingerId, at}}));
        } else if (!down && mLeftDown) {
            mLeftDown = false;
            out.push_back(touchEvent(eng::TouchPhase::Ended, {{kMouseFingerId, at}}));
        }
    } else if (event.button.button == SDL_BUTTON_RIGHT) {
        if (down && !busy) {
            mPanning = true;
            mPanCentre = at;
            out.push_back(touchEvent(eng::TouchPhase::Began, panFingers(at)));
            // Two fingers are taken for a pan on their first move; make that move now, so the
            // drag that follows is not shortened by it.
            out.push_back(touchEvent(eng::TouchPhase::Moved, panFingers(at)));
        } else if (!down && mPanning) {
            mPanning = false;
            out.push_back(touchEvent(eng::TouchPhase::Ended, panFingers(at)));
        }
    }
}

void InputMapper::mouseMotion(const SDL_Event& event, std::vector<ShellEvent>& out)
{
    const eng::Point at = fromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
    if (mLeftDown) {
        // Remembered so that cancelAll() can say where the finger was, as a lifecycle event
        // carries no position.
        mMouse = at;
        out.push_back(touchEvent(eng::TouchPhase::Moved, {{kMouseFingerId, at}}));
    } else if (mPanning) {
        mPanCentre = at;
        out.push_back(touchEvent(eng::TouchPhase::Moved, panFingers(at)));
    } else if (mFingers.empty()) {
        out.push_back(hoverEvent(at));
    }
    mPointer = at;
}

void InputMapper::mouseWheel(const SDL_Event& event, std::vector<ShellEvent>& out)
{
    // A wheel drag uses the same finger ids as a mouse pan, so it must not cut into an open
    // gesture.
    if (mLeftDown || mPanning || !mFingers.empty())
        return;
    // One notch up (y = 1) at a vertical scale of 2 drags 96 pixels down. A flipped wheel reports
    // the opposite sign, which is undone here.
    const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    // Wheel up shows what lies above: the fingers drag down (and right for a wheel to the left).
    const eng::Point drag(-flip * event.wheel.x * kWheelStep * mScaleX, flip * event.wheel.y * kWheelStep * mScaleY);
    if (drag.x == 0.0f && drag.y == 0.0f)
        return;
    // Only y follows the pointer; the fingers land at x -10040 and -9960.
    const eng::Point start(kWheelFingersX, mPointer.y);
    const eng::Point end(start.x + drag.x, start.y + drag.y);
    // The whole gesture goes out in one call, so no pressed state has to be kept for it. The move
    // without distance serves the same purpose as in mouseButton().
    out.push_back(touchEvent(eng::TouchPhase::Began, panFingers(start)));
    out.push_back(touchEvent(eng::TouchPhase::Moved, panFingers(start)));
    out.push_back(touchEvent(eng::TouchPhase::Moved, panFingers(end)));
    out.push_back(touchEvent(eng::TouchPhase::Ended, panFingers(end)));
}

void InputMapper::finger(const SDL_Event& event, std::vector<ShellEvent>& out)
{
    // Finger ids are paired with their device, so two touch screens using the same id stay
    // distinct.
    const auto key = std::make_pair(static_cast<std::int64_t>(event.tfinger.touchId),
                                    static_cast<std::int64_t>(event.tfinger.fingerId));
    // A finger at 0.5 across a 1280-pixel drawable lands at 640.
    const eng::Point at(event.tfinger.x * mPixelWidth, event.tfinger.y * mPixelHeight);
    auto it = mFingers.find(key);
    if (event.type == SDL_FINGERDOWN) {
        if (it != mFingers.end() || mLeftDown || mPanning)
            return;
        std::set<int> used;
        for (const auto& entry : mFingers)
            used.insert(entry.second.id);
        // Takes the lowest free id: with 10 and 11 down, lifting 10 lets the next finger have 10
        // again. Ids in use are never given twice.
        int id = kFirstTouchId;
        while (used.count(id))
            ++id;
        eng::TouchInput touch{id, at};
        mFingers[key] = touch;
        out.push_back(touchEvent(eng::TouchPhase::Began, {touch}));
    } else if (it == mFingers.end()) {
        return; // a finger that went down before the app came back, or during a mouse gesture
    } else if (event.type == SDL_FINGERMOTION) {
        it->second.viewLocation = at;
        out.push_back(touchEvent(eng::TouchPhase::Moved, fingersDown()));
    } else {
        // The id is copied out before the erase, which invalidates the iterator. The end event
        // names the lifted finger alone; the others stay down.
        eng::TouchInput touch{it->second.id, at};
        mFingers.erase(it);
        out.push_back(touchEvent(eng::TouchPhase::Ended, {touch}));
    }
}

void InputMapper::lifecycle(bool toBackground, std::vector<ShellEvent>& out)
{
    if (toBackground == mInBackground)
        return;
    // Cancelled touches must come before the Background event, so the game lets go of them while
    // it is still running.
    if (toBackground)
        cancelAll(out);
    mInBackground = toBackground;
    out.push_back(simpleEvent(toBackground ? ShellEvent::Kind::Background : ShellEvent::Kind::Foreground));
}

void InputMapper::cancelAll(std::vector<ShellEvent>& out)
{
    // Uses the last stored positions.
    if (mLeftDown)
        out.push_back(touchEvent(eng::TouchPhase::Cancelled, {{kMouseFingerId, mMouse}}));
    if (mPanning)
        out.push_back(touchEvent(eng::TouchPhase::Cancelled, panFingers(mPanCentre)));
    if (!mFingers.empty())
        out.push_back(touchEvent(eng::TouchPhase::Cancelled, fingersDown()));
    // With the state cleared, a late button release sends nothing, and a finger still on the glass
    // is ignored until it goes down anew.
    mLeftDown = false;
    mPanning = false;
    mFingers.clear();
}

} // namespace desktop
