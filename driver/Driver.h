#pragma once

#include "driver/AppBoot.h"
#include "driver/CommandRegistry.h"
#include "driver/DumpRegistry.h"
#include "driver/RunResult.h"
#include "driver/ScriptLine.h"
#include "engine/director/Key.h"
#include "engine/director/TouchInput.h"
#include "engine/host/AppHost.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <iosfwd>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace eng {
class Application;
class GlesRenderer;
class InputRecorder;
} // namespace eng

namespace sdl {
class GlSurface;
}

namespace driver {

class ScriptSource;

// Runs the application without a window and plays a script against it: the headless mode of
// tessarix, and the way scenario tests drive the real game in-process. Drawing goes to SDL's
// offscreen GLES 1.1 surface, sound to the dummy audio driver, and every frame is one simulation
// step (eng::StepClock::kStepSeconds, the step every host runs), so a script replays the same way
// every time and a window's recording replays the game the window played.
//
// One Driver at a time: it owns the GL surface and the AppHost that starts and stops the
// application on it, and it resets the director when it goes, so the next one starts clean.
class Driver {
public:
    // Touch ids from here up belong to the driver's own gestures (tap, pan); scripts use those
    // below, so a script's finger is never mistaken for one of them.
    static constexpr int kFirstOwnTouchId = 1000000;

    struct Options {
        int width = 1280;
        int height = 720;
        // Without createApplication, AppFactory::boot() is used.
        AppBoot boot;
        // Where `dump` without a file writes; null for standard output.
        std::ostream* out = nullptr;
        // Off (the default): frames run the logic alone and a frame is drawn only when a
        // screenshot or the dump's draw-call count asks for one; the game plays the same, many
        // times faster. On: every frame is drawn, as in a window.
        bool drawEveryFrame = false;
        // When set, every frame, touch, key and lifecycle change after boot is written to it
        // (--record), and the lines of commands that change the game otherwise (`game`).
        eng::InputRecorder* recorder = nullptr;
        // Called after every frame that runs (the soak checks the game's invariants there).
        std::function<void()> afterFrame;
        // Files the run reads besides the program's own (eng::FilesInUse::ofProgram), such as
        // the script: `dump FILE` and `screenshot FILE` refuse them as well as those.
        std::vector<std::string> filesInUse;
        // --force: a recording made by another version or on another saved game plays anyway,
        // with a warning.
        bool force = false;
    };

    Driver();
    explicit Driver(Options options);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Opens the surface, launches the application and draws its first frame. False with the
    // reason when the surface or the application cannot start.
    bool boot(std::string& error);
    bool isBooted() const { return mHost.isStarted(); }
    bool forced() const { return mOptions.force; }
    // The window the application starts in, or, once it runs, the window's new size, which the
    // application lays out at once (as a host's size change); `diagonalInches` above 0 is the
    // display's new diagonal. "" or why not.
    std::string setWindow(int width, int height, float diagonalInches = 0.0f);

    // Boots when needed, then runs the script line by line and stops at the first bad one.
    // Unknown commands are reported before anything runs.
    RunResult run(const std::string& script);
    // Boots when needed, then runs each line as the source delivers it (a pipe may deliver them
    // one by one, waiting for the answers), until the end, a bad line or a StopSignal.
    RunResult run(ScriptSource& source);
    // One line; "" when it worked, else the message (without the line number).
    std::string execute(const ScriptLine& line);
    // "" when the line can run: a known command, plain text.
    std::string check(const ScriptLine& line) const;

    // --- what the commands do, also for tests ---
    // Stops early when a StopSignal is pending.
    void advanceFrames(long count);
    // Frames as a window runs them: after each of these real seconds, the steps that time owes
    // (a long stall is dropped as a window drops it), then one drawing when a step ran. A test
    // plays a loaded machine's uneven frames with it.
    void advanceRealTime(const std::vector<double>& frameSeconds);
    // One touch event. Fingers must begin before they move or end, and not begin twice.
    std::string touch(eng::TouchPhase phase, const std::vector<eng::TouchInput>& touches);
    // Touch down on the centre of the visible, enabled menu item whose label reads `text`, one
    // frame, touch up. Among several, the one drawn last (on top) is taken.
    std::string tap(const std::string& text);
    // Two fingers side by side at the window centre move by (dx, dy) window pixels, one frame
    // per step, and lift.
    std::string pan(float dx, float dy);
    void key(eng::Key key);
    std::string enterBackground();
    std::string enterForeground();
    bool inBackground() const { return mInBackground; }

    // The state dump: one object with every registered field.
    nlohmann::json dump();
    // Writes the dump, indented, to a file (replacing it whole); "" or the reason it failed.
    std::string writeDump(const std::string& path);
    // Writes `text` to a file the run does not use, replacing it whole; "" or why it failed,
    // naming the file as `what`.
    std::string writeFile(const std::string& path, const std::string& text, const std::string& what);
    // Draws the stage as it is now when frames have run undrawn since the last drawing.
    void ensureDrawn();
    // The last drawn frame as an opaque PNG of the window's size; "" or the reason it failed.
    std::string screenshot(const std::string& path);

    eng::Application* application() const { return mHost.application(); }
    eng::GlesRenderer* renderer() const { return mHost.renderer(); }
    long framesRun() const { return mFrames; }
    const eng::FrameStats& frameStats() const { return mHost.stats(); }
    // From the start of boot() until the first frame was drawn.
    double startupSeconds() const { return mStartupSeconds; }
    int width() const { return mOptions.width; }
    int height() const { return mOptions.height; }

    CommandRegistry& commands() { return mCommands; }
    DumpRegistry& dumpFields() { return mDumpFields; }
    std::ostream& output();

private:
    // "" when a dump or screenshot may be written to `path`: none of the files the run uses
    // (the program's own, the options' and the recording's), else why not.
    std::string checkOutputTarget(const std::string& path) const;
    // Runs a script line, recording it whole when its command says so.
    std::string executeRecorded(const ScriptLine& line);
    bool runsBeforeBoot(const ScriptLine& line) const;
    // The hidden surface for a window of width × height; false when none opens.
    bool openSurface(int width, int height);
    // After every simulation step: the recording, the caller's check, the drawing finished.
    void afterStep();

    static constexpr int kTapId = kFirstOwnTouchId;
    static constexpr int kPanIds[2] = {kFirstOwnTouchId + 1, kFirstOwnTouchId + 2};

    Options mOptions;
    CommandRegistry mCommands;
    DumpRegistry mDumpFields;
    std::unique_ptr<sdl::GlSurface> mSurface;
    int mSurfaceSide = 0; // the surface is this many pixels square
    eng::AppHost mHost; // stopped before the surface goes
    std::set<int> mFingersDown;
    bool mInBackground = false;
    long mFrames = 0;
    long mDrawnAtFrame = -1; // mFrames when the stage was last drawn on demand
    double mStartupSeconds = 0.0;
};

} // namespace driver
