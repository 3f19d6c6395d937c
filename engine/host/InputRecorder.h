#pragma once

// InputRecorder: everything a host hands the application, written down as a headless driver
// script, so `tessarix --headless --script FILE` plays the same run again (a player's bug report
// becomes a test).
// Implements: the seed and the window (pixel size and display diagonal) first, then every touch
// event, key and lifecycle change in order, with the simulation steps that ran between them as
// `frames N` gaps (a driver frame is one step, so a window's run replays step for step however
// its displayed frames went); lines the host wants kept as they are (a headless script's `game`);
// touch ids at or above the driver's own range moved below it, consistently while the finger is
// down and never onto the id of another finger down (a script's own 900000, say); the file written
// whole (temporary file and rename) and only onto a free name or a regular file, again at every
// save, so a crash loses at most what came after the last one.
// Does not implement: the saved settings a run starts from (a replay starts from those of the
// data folder it runs on), the wall-clock length of frames (every host steps 1/60 s).
// Depends on: AtomicFile, FilesInUse.

#include "engine/director/Key.h"
#include "engine/director/TouchInput.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace eng {

class InputRecorder {
public:
    // Script touch ids stop below this; the driver's own gestures (tap, pan, trace) use ids from
    // here up and are written with ids from kRemappedFirstId.
    static constexpr int kScriptIdLimit = 1000000;
    static constexpr int kRemappedFirstId = 900000;
    // A recording's first line.
    static constexpr const char* kHeading = "# tessarix recording: replay with tessarix --headless --script FILE";

    // Records into memory; save() writes `path`, "" keeps the script in memory only.
    explicit InputRecorder(std::string path = {});

    // "" when `path` can be recorded to (a free name or a regular file, in a folder that exists,
    // and none of `filesInUse`: see FilesInUse), else why not.
    static std::string checkTarget(const std::string& path, const std::vector<std::string>& filesInUse = {});

    // The first lines: the seed of the run and the window it plays in. Also removes the
    // temporary files a killed recording left beside the target (logged with their number).
    // `origin` are lines written before those (what the run must be replayed on).
    void begin(std::int64_t seed, int pixelWidth, int pixelHeight, float diagonalInches,
               const std::vector<std::string>& origin = {});

    // One simulation step ran.
    void frame();
    void touches(TouchPhase phase, const std::vector<TouchInput>& touches);
    void key(Key key);
    void background();
    void foreground();
    // A script line kept as it stands (after the frames that ran before it).
    void line(const std::string& text);
    // While held, frames and input are not written: a kept line replays them itself.
    void hold(bool held) { mHeld = held; }

    // The script so far, with the frames since the last event.
    std::string text() const;
    long framesRecorded() const { return mFrames; }
    // Writes text() to the file whole; "" or why it failed. Nothing to do without a path.
    std::string save();
    // Saves every `frames` frames from now on (0: only when save() is called).
    void saveEvery(long frames) { mSaveEvery = frames; }
    const std::string& path() const { return mPath; }
    void setPath(std::string path) { mPath = std::move(path); }

private:
    void flushFrames();
    int scriptId(int id, TouchPhase phase);

    std::string mPath;
    std::string mText;
    long mPendingFrames = 0;
    long mFrames = 0;
    long mSaveEvery = 0;
    bool mHeld = false;
    std::map<int, int> mRemapped; // a down finger's own id -> the id written
    std::set<int> mRemappedInUse; // the ids written for the fingers down
};

} // namespace eng
