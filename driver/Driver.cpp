/*
 * Plays script lines against an application hosted off screen. Both forms of run() boot at the
 * first line that needs the application, then pass each line through executeRecorded() to its
 * handler in the registry, which can call back into the public methods here. The host runs the
 * frames, and its afterStep hook counts them, feeds the recorder and finishes their drawing.
 * Operations that can fail return a message, empty for success, which run() turns into a failed
 * result. mFrames and mDrawnAtFrame together tell whether the picture on the surface is out of
 * date.
 */
#include "driver/Driver.h"

#include "driver/AppFactory.h"
#include "driver/DriverDumpFields.h"
#include "driver/EngineCommands.h"
#include "driver/ScriptReader.h"
#include "driver/ScriptSource.h"
#include "driver/StopSignal.h"
#include "engine/director/Director.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/FilesInUse.h"
#include "engine/gfx/GlesRenderer.h"
#include "engine/host/InputRecorder.h"
#include "inspect/BoardDumpFields.h"
#include "inspect/StageInspector.h"
#include "platform/sdl/GlSurface.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <iostream>

namespace driver {

static_assert(Driver::kFirstOwnTouchId == eng::InputRecorder::kScriptIdLimit,
              "a recording must write the driver's own touch ids as ids a script may use");

namespace {

std::string describe(const eng::TouchInput& touch)
{
    // A 32-bit id takes at most 11 characters and %g at most 13 for each coordinate, so the
    // longest text fits with room to spare.
    char text[64];
    std::snprintf(text, sizeof text, "%d:%g,%g", touch.id, static_cast<double>(touch.viewLocation.x),
                  static_cast<double>(touch.viewLocation.y));
    return text;
}

// The result for a run ended by a stop signal. It sets no line, because a stop is not the fault of
// the line it interrupted.
RunResult stopped(int signal)
{
    RunResult result;
    result.ok = false;
    result.signal = signal;
    result.message = std::string("stopped by ") + (signal == SIGINT    ? "SIGINT"
                                                   : signal == SIGTERM ? "SIGTERM"
                                                                       : "a signal");
    return result;
}

} // namespace

Driver::Driver() : Driver(Options{}) {}

Driver::Driver(Options options) : mOptions(std::move(options))
{
    // Without createApplication the whole boot is replaced, including an extendDriver or
    // makeAutoplayer the caller did set.
    if (!mOptions.boot.createApplication)
        mOptions.boot = AppFactory::boot();
    // The engine's commands go in first: a later command of the same name replaces an earlier one,
    // so the game's would win.
    EngineCommands::registerAll(mCommands);
    DriverDumpFields::registerAll(mDumpFields);
    mDumpFields.add(inspect::BoardDumpFields::fields());
    // Before any script is checked, so the game's commands count as known.
    if (mOptions.boot.extendDriver)
        mOptions.boot.extendDriver(*this);
}

Driver::~Driver()
{
    // GL calls act on the current context, so this driver's is made current for the host's
    // shutdown, and the surface goes only afterwards.
    if (mSurface)
        mSurface->makeCurrent();
    mHost.shutdown();
    mSurface.reset();
}

bool Driver::openSurface(int width, int height)
{
    // The offscreen surface keeps the size it was made with, and the game draws into its
    // lower-left corner: made square on the longer side, it holds the window turned either way.
    sdl::GlSurface::Options surfaceOptions;
    // For 1280x720 the side is 1280, so a later turn to 720x1280 fits and keeps its GL context.
    surfaceOptions.width = surfaceOptions.height = std::max(width, height);
    surfaceOptions.hidden = true;
    mSurface = sdl::GlSurface::open(surfaceOptions);
    if (!mSurface)
        return false;
    // Set only on success, so after a failed attempt it still describes the old surface that
    // setWindow() puts back.
    mSurfaceSide = surfaceOptions.width;
    return true;
}

std::ostream& Driver::output()
{
    return mOptions.out ? *mOptions.out : std::cout;
}

bool Driver::boot(std::string& error)
{
    if (isBooted())
        return true;
    const auto start = std::chrono::steady_clock::now();
    sdl::GlSurface::forceHeadlessDrivers();

    if (!mSurface && !openSurface(mOptions.width, mOptions.height)) {
        error = "no offscreen GLES 1.1 surface could be opened (the line above says why)";
        return false;
    }
    mSurface->makeCurrent();
    eng::AppHost::Config config;
    config.glLoader = sdl::GlSurface::glLoader();
    config.pixelWidth = mOptions.width;
    config.pixelHeight = mOptions.height;
    config.createApplication = mOptions.boot.createApplication;
    // The hook is in place before the first step, so boot's own frame is counted in mFrames too.
    config.afterStep = [this] { afterStep(); };
    if (!mHost.start(config, error))
        return false;
    // A replay boots too and runs this frame itself.
    if (mOptions.recorder)
        mOptions.recorder->hold(true);
    advanceFrames(1);
    if (mOptions.recorder)
        mOptions.recorder->hold(false);
    mStartupSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The first frame is always drawn; after it, drawing follows the options.
    eng::Director::shared().setDrawsEveryFrame(mOptions.drawEveryFrame);
    // Boot's drawing counts as one made on demand, so a screenshot taken straight afterwards does
    // not draw the same frame again.
    mDrawnAtFrame = mFrames;
    return true;
}

RunResult Driver::run(const std::string& script)
{
    RunResult result;
    const std::vector<ScriptLine> lines = ScriptReader::split(script);
    for (const ScriptLine& line : lines) {
        // This pass sees only faults in the text and unknown names. Wrong arguments come to light
        // when the handler runs, after earlier lines have taken effect.
        const std::string fault = check(line);
        if (!fault.empty()) {
            result.ok = false;
            result.line = line.number;
            result.message = fault;
            return result;
        }
    }
    std::string error;
    for (const ScriptLine& line : lines) {
        // Booting waits for the first line that is not a beforeBoot command, so a window size set
        // at the top is in mOptions when the host starts.
        if (!isBooted() && !runsBeforeBoot(line) && !boot(error)) {
            result.ok = false;
            result.message = error;
            return result;
        }
        std::string message = executeRecorded(line);
        // A stop outranks the message: a command cut short by the signal can return an empty
        // string as though it had finished.
        if (StopSignal::pending())
            return stopped(StopSignal::pending());
        if (!message.empty()) {
            result.ok = false;
            result.line = line.number;
            result.message = message;
            return result;
        }
    }
    // A script of beforeBoot lines alone, or with no lines at all, still starts the application.
    if (!isBooted() && !boot(error)) {
        result.ok = false;
        result.message = error;
    }
    return result;
}

// Nothing is checked ahead here: a bad line is found when it is reached, with the earlier ones
// already run. The loop is left only for a stop or an interrupted read; every other ending returns
// from inside it.
RunResult Driver::run(ScriptSource& source)
{
    RunResult result;
    std::string error;
    std::string text;
    while (!StopSignal::pending()) {
        const ScriptSource::Status status = source.next(text);
        if (status == ScriptSource::Status::End) {
            if (!isBooted() && !boot(error)) {
                result.ok = false;
                result.message = error;
            }
            return result;
        }
        if (status == ScriptSource::Status::Interrupted)
            break;
        // Set before the outcome is known, so that each failure below carries the number.
        result.line = source.lineNumber();
        if (status == ScriptSource::Status::TooLong) {
            result.ok = false;
            result.message =
                "the line is longer than " + std::to_string(ScriptSource::kMaxLineBytes) + " bytes; is this a script?";
            return result;
        }
        if (status == ScriptSource::Status::Failed) {
            result.ok = false;
            result.message = "cannot read the script: " + source.error();
            return result;
        }
        const ScriptLine line = ScriptReader::parseLine(text, source.lineNumber());
        // A line with neither a command nor a fault has nothing to run. One with a fault goes on,
        // so that execute() reports it.
        if (line.command.empty() && line.fault.empty())
            continue;
        if (!isBooted() && !runsBeforeBoot(line) && !boot(error)) {
            result.ok = false;
            // The application failed to start, which is not the fault of the line that happened to
            // need it.
            result.line = 0;
            result.message = error;
            return result;
        }
        result.message = executeRecorded(line);
        if (StopSignal::pending())
            break;
        if (!result.message.empty()) {
            result.ok = false;
            return result;
        }
        // This line worked, so a boot that fails at the end of the source must not be blamed on
        // it.
        result.line = 0;
    }
    return stopped(StopSignal::pending());
}

std::string Driver::check(const ScriptLine& line) const
{
    if (!line.fault.empty())
        return line.fault;
    if (!mCommands.contains(line.command))
        return "unknown command '" + line.command + "'; the commands are " + mCommands.names();
    return {};
}

// Also false for a faulty or unknown line, so in the streamed run such a line boots the
// application before execute() rejects it.
bool Driver::runsBeforeBoot(const ScriptLine& line) const
{
    return line.fault.empty() && mCommands.contains(line.command) && mCommands.traits(line.command).beforeBoot;
}

std::string Driver::setWindow(int width, int height, float diagonalInches)
{
    // Before boot this is the whole effect: boot() sizes both the surface and the host from these
    // options.
    mOptions.width = width;
    mOptions.height = height;
    if (!isBooted())
        return {};
    // With a side of 1280, a window of 720x1280 fits, while 1600x900 needs a new surface of 1600.
    if (std::max(width, height) > mSurfaceSide) {
        // A larger window than the surface holds: a new surface, and the GL context with it, as
        // a phone may lose its context.
        std::unique_ptr<sdl::GlSurface> old = std::move(mSurface);
        if (!openSurface(width, height)) {
            mSurface = std::move(old);
            mSurface->makeCurrent();
            return "no offscreen surface of " + std::to_string(width) + "x" + std::to_string(height) +
                   " could be opened (the line above says why)";
        }
        old.reset();
        // Made current once the old surface is gone, so the new context is in force when the host
        // is told of it, whatever the teardown did.
        mSurface->makeCurrent();
        mHost.glContextRecreated(sdl::GlSurface::glLoader());
    }
    mHost.resize(width, height, diagonalInches);
    // The next screenshot draws the new layout.
    mDrawnAtFrame = -1;
    return {};
}

std::string Driver::executeRecorded(const ScriptLine& line)
{
    eng::InputRecorder* recorder = mOptions.recorder;
    if (!recorder || !mCommands.contains(line.command) || !mCommands.traits(line.command).recordAsLine)
        return execute(line);
    // The line itself replays what it does; the frames and touches it makes would come twice.
    recorder->hold(true);
    std::string message = execute(line);
    recorder->hold(false);
    // Only a line that worked is recorded, put together again from its parts: command `seed` with
    // rest `7` gives `seed 7`.
    if (message.empty())
        recorder->line(line.rest.empty() ? line.command : line.command + " " + line.rest);
    return message;
}

std::string Driver::execute(const ScriptLine& line)
{
    // Checked again because the streamed run and direct callers have not done so. It also ensures
    // that find() below does not return null.
    const std::string fault = check(line);
    if (!fault.empty())
        return fault;
    return (*mCommands.find(line.command))(*this, line);
}

void Driver::afterStep()
{
    if (mOptions.recorder)
        mOptions.recorder->frame();
    if (mOptions.afterFrame)
        mOptions.afterFrame();
    // Nothing shows a headless frame, so nothing would wait for its drawing: Mesa's threaded
    // rasteriser then queues frames without bound (memory grows by the frame, and a run that
    // is stopped waits seconds for the backlog). Each drawn frame is finished before the next;
    // a frame of logic alone leaves nothing to wait for.
    eng::GlesRenderer* drawing = mHost.renderer();
    if (drawing && eng::Director::shared().drawsEveryFrame())
        drawing->finish();
    // Counted last, so during afterFrame framesRun() does not yet include the step that just ran:
    // it reads 0 in the first one.
    ++mFrames;
}

// Gives no sign of being cut short; callers learn of it from StopSignal, as run() does after each
// line.
void Driver::advanceFrames(long count)
{
    for (long i = 0; i < count && !StopSignal::pending(); ++i)
        mHost.step();
}

void Driver::advanceRealTime(const std::vector<double>& frameSeconds)
{
    for (double seconds : frameSeconds) {
        if (StopSignal::pending())
            return;
        if (mHost.frame(seconds).drawn) {
            // afterStep() finishes drawings only when every frame is drawn, so this one needs its
            // own finish.
            mHost.renderer()->finish();
            mDrawnAtFrame = mFrames;
        }
    }
}

// Works in two passes: the whole event is checked before any state changes, so a refused one
// leaves mFingersDown, the host and the recording as they were. An event with no touches passes
// and is still handed on.
std::string Driver::touch(eng::TouchPhase phase, const std::vector<eng::TouchInput>& touches)
{
    std::set<int> ids;
    for (const eng::TouchInput& input : touches) {
        if (!std::isfinite(input.viewLocation.x) || !std::isfinite(input.viewLocation.y))
            return "touch " + describe(input) + " is not a place on the window";
        // The set is filled as the touches are checked, so the second use of an id fails to
        // insert.
        if (!ids.insert(input.id).second)
            return "touch id " + std::to_string(input.id) + " appears twice in one event";
        const bool down = mFingersDown.count(input.id) != 0;
        if (phase == eng::TouchPhase::Began && down)
            return "touch " + std::to_string(input.id) + " is already down; end it first";
        if (phase != eng::TouchPhase::Began && !down)
            return "touch " + std::to_string(input.id) + " is not down; begin it first";
    }
    for (int id : ids) {
        // A move leaves the set alone. Cancelled frees the id just as Ended does, so the same
        // finger may begin again.
        if (phase == eng::TouchPhase::Began)
            mFingersDown.insert(id);
        else if (phase == eng::TouchPhase::Ended || phase == eng::TouchPhase::Cancelled)
            mFingersDown.erase(id);
    }
    mHost.touches(phase, touches);
    if (mOptions.recorder)
        mOptions.recorder->touches(phase, touches);
    return {};
}

std::string Driver::tap(const std::string& text)
{
    eng::Director& director = eng::Director::shared();
    if (director.isInTransition())
        return "a scene change is fading; let it finish (frames 30) before tapping '" + text + "'";
    inspect::StageInspector stage(director.runningScene());
    // The target found below points into this vector, which must stay unchanged until its position
    // has been read.
    std::vector<inspect::StageInspector::ItemView> items = stage.menuItems();
    std::string shown;
    const inspect::StageInspector::ItemView* target = nullptr;
    for (const inspect::StageInspector::ItemView& item : items) {
        // The search does not end at a match, so the last one wins, and the loop gathers every
        // label for the failure message, such as 'Play', 'Undo' (disabled).
        if (item.text == text && item.enabled)
            target = &item;
        if (!item.text.empty())
            shown += (shown.empty() ? "'" : ", '") + item.text + (item.enabled ? "'" : "' (disabled)");
    }
    if (!target) {
        return "no visible, enabled menu item reads '" + text + "'" +
               (shown.empty() ? std::string("; no menu items are shown") : "; shown are " + shown);
    }
    // The item's position is in the director's coordinates, while a touch carries window pixels,
    // hence the conversion.
    const eng::Point view = director.convertToUI(target->position);
    const std::vector<eng::TouchInput> finger = {{kTapId, view}};
    std::string error = touch(eng::TouchPhase::Began, finger);
    if (!error.empty())
        return error;
    // Lets the game run a frame with the finger down. When a stop is pending the frame is skipped
    // but the finger still lifts, leaving kTapId free for the next tap.
    advanceFrames(1);
    return touch(eng::TouchPhase::Ended, finger);
}

std::string Driver::pan(float dx, float dy)
{
    // Refused before any finger goes down: with a NaN offset, touch() would reject the moves and
    // the final lift as well, and both pan ids would stay down.
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return "pan wants two numbers of window pixels";
    const float spread = 50.0f;
    const eng::Point centre(mOptions.width / 2.0f, mOptions.height / 2.0f);
    std::vector<eng::TouchInput> fingers = {{kPanIds[0], eng::Point(centre.x - spread, centre.y)},
                                            {kPanIds[1], eng::Point(centre.x + spread, centre.y)}};
    std::string error = touch(eng::TouchPhase::Began, fingers);
    if (!error.empty())
        return error;
    // A pan is recognised on the first move of both fingers; that move must not lose distance.
    touch(eng::TouchPhase::Moved, fingers);
    advanceFrames(1);
    // Clamped before the conversion: a float beyond int's range has no int to become.
    const float length = std::max(std::fabs(dx), std::fabs(dy));
    // Each step covers at most 20 pixels on the longer axis until the cap of 30 is reached: 100
    // pixels take 5 steps of 20, while 1000 would need 50 and get 30 of about 33. A pan of zero
    // still makes one step.
    const int steps = static_cast<int>(std::clamp(std::ceil(length / 20.0f), 1.0f, 30.0f));
    const std::vector<eng::TouchInput> start = fingers;
    for (int step = 1; step <= steps; ++step) {
        // Places are worked out from the start, not added up, so rounding does not build up. In
        // the last step t is exactly 1, which puts the fingers at start plus (dx, dy).
        const float t = static_cast<float>(step) / steps;
        for (std::size_t i = 0; i < fingers.size(); ++i)
            fingers[i].viewLocation = eng::Point(start[i].viewLocation.x + dx * t, start[i].viewLocation.y + dy * t);
        touch(eng::TouchPhase::Moved, fingers);
        advanceFrames(1);
    }
    return touch(eng::TouchPhase::Ended, fingers);
}

void Driver::key(eng::Key key)
{
    mHost.key(key);
    if (mOptions.recorder)
        mOptions.recorder->key(key);
}

std::string Driver::enterBackground()
{
    // Refusing a repeat here and in enterForeground() keeps the changes strictly alternating,
    // background first, for both the host and the recording.
    if (mInBackground)
        return "the app is in the background already";
    mInBackground = true;
    mHost.enterBackground();
    if (mOptions.recorder)
        mOptions.recorder->background();
    return {};
}

std::string Driver::enterForeground()
{
    if (!mInBackground)
        return "the app is in the foreground already";
    mInBackground = false;
    mHost.enterForeground();
    if (mOptions.recorder)
        mOptions.recorder->foreground();
    return {};
}

nlohmann::json Driver::dump()
{
    return mDumpFields.build(*this);
}

std::string Driver::writeDump(const std::string& path)
{
    return writeFile(path, dump().dump(2) + "\n", "the dump");
}

std::string Driver::writeFile(const std::string& path, const std::string& text, const std::string& what)
{
    // Whole or not at all, so a reader never sees half a file, and only onto a regular file.
    eng::AtomicFile target(path);
    std::string error = checkOutputTarget(path);
    // A path that fails the check is never opened. Whichever step fails, its reason is in `error`
    // for the message at the end.
    std::FILE* file = error.empty() ? target.open(error) : nullptr;
    if (file) {
        std::fwrite(text.data(), 1, text.size(), file);
        if (target.commit(error))
            return {};
    }
    return "cannot write " + what + " to '" + path + "': " + error;
}

std::string Driver::checkOutputTarget(const std::string& path) const
{
    std::vector<std::string> used = eng::FilesInUse::ofProgram();
    used.insert(used.end(), mOptions.filesInUse.begin(), mOptions.filesInUse.end());
    // The recording belongs to the run as well, so it is protected without the caller having to
    // list it.
    if (mOptions.recorder)
        used.push_back(mOptions.recorder->path());
    return eng::FilesInUse::check(path, used);
}

void Driver::ensureDrawn()
{
    eng::Director& director = eng::Director::shared();
    // Three cases need no drawing: every frame is drawn anyway, no frame has run since the last
    // drawing, or the director is not animating. After boot and 60 more frames, mFrames is 61
    // against a mark of 1, so the stage is drawn. The -1 left by setWindow() matches no frame
    // count and forces a drawing even when no frame has run.
    if (director.drawsEveryFrame() || mDrawnAtFrame == mFrames || !director.isAnimating())
        return;
    mHost.drawNow();
    mDrawnAtFrame = mFrames;
}

std::string Driver::screenshot(const std::string& path)
{
    if (!renderer())
        return "nothing is drawn before the application starts";
    // Checked ahead of ensureDrawn(), so a refused path costs no drawing.
    std::string error = checkOutputTarget(path);
    if (!error.empty())
        return "cannot write the screenshot '" + path + "': " + error;
    ensureDrawn();
    if (!renderer()->saveScreenshot(path, error))
        return "cannot write the screenshot '" + path + "': " + error;
    return {};
}

} // namespace driver
