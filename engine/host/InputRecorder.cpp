/*
 * Writes a run down as a text script that grows in mText. Frames are only counted until something
 * else happens; each event first flushes that count as "frames" lines, which keeps events at their
 * place in time. While mHeld is set, frames, touches, keys and lifecycle changes are dropped, but
 * line() still writes. save() puts the whole script so far into the file through AtomicFile,
 * either on request or every mSaveEvery frames.
 */
#include "engine/host/InputRecorder.h"

#include "engine/base/Log.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/FilesInUse.h"

#include <cstdio>
#include <cstdlib>

namespace eng {
namespace {

// As short as reads back exactly; nine significant digits always do.
std::string number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    // Six digits suffice for 0.1, but 123.4567 would print as 123.457 and read back as another
    // float, so it is written as 123.456703.
    if (std::strtof(text, nullptr) != value)
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

const char* phaseName(TouchPhase phase)
{
    switch (phase) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Cancelled: return "cancelled";
    }
    return "cancelled";
}

// The driver reads at most this many frames from one line.
constexpr long kMaxFramesPerLine = 1000000;

std::string framesLines(long frames)
{
    std::string text;
    // A run of 2500000 frames becomes lines of 1000000, 1000000 and 500000; a count of 0 gives no
    // line at all.
    for (; frames > 0; frames -= kMaxFramesPerLine)
        text += "frames " + std::to_string(frames < kMaxFramesPerLine ? frames : kMaxFramesPerLine) + "\n";
    return text;
}

} // namespace

InputRecorder::InputRecorder(std::string path) : mPath(std::move(path)) {}

std::string InputRecorder::checkTarget(const std::string& path, const std::vector<std::string>& filesInUse)
{
    // An empty string means the path is accepted; the files in use are looked at only after
    // AtomicFile has no objection.
    const std::string refused = AtomicFile::checkTarget(path);
    if (!refused.empty())
        return refused;
    return FilesInUse::check(path, filesInUse);
}

void InputRecorder::begin(std::int64_t seed, int pixelWidth, int pixelHeight, float diagonalInches,
                          const std::vector<std::string>& origin)
{
    if (!mPath.empty()) {
        const int removed = AtomicFile::removeLeftovers(mPath);
        if (removed > 0)
            logInfo("removed %d temporary file%s that an interrupted recording left beside %s", removed,
                    removed == 1 ? "" : "s", mPath.c_str());
    }
    mText += std::string(kHeading) + "\n";
    for (const std::string& line : origin)
        mText += line + "\n";
    // The diagonal goes through number() like the touch positions, so it reads back as exactly the
    // same float.
    mText += "window " + std::to_string(pixelWidth) + "x" + std::to_string(pixelHeight) + " " + number(diagonalInches) +
             "\n";
    mText += "seed " + std::to_string(seed) + "\n";
}

void InputRecorder::frame()
{
    if (mHeld)
        return;
    ++mPendingFrames;
    ++mFrames;
    // The test for a positive mSaveEvery turns periodic saving off and also keeps the modulo from
    // dividing by zero. A failed save is logged and recording goes on.
    if (mSaveEvery > 0 && mFrames % mSaveEvery == 0) {
        const std::string error = save();
        if (!error.empty())
            logWarning("%s", error.c_str());
    }
}

void InputRecorder::flushFrames()
{
    mText += framesLines(mPendingFrames);
    mPendingFrames = 0;
}

int InputRecorder::scriptId(int id, TouchPhase phase)
{
    // A finger keeps the id it was written with until it lifts. A new one keeps its own id when
    // a script may use it and no finger down holds it; the driver's own, or one whose id a
    // finger down already holds, takes the first free id from kRemappedFirstId up.
    auto it = mRemapped.find(id);
    int written;
    if (it != mRemapped.end()) {
        written = it->second;
    } else {
        const bool scriptRange = id >= 0 && id < kScriptIdLimit;
        // An id can be taken although its own finger is not in mRemapped, because another finger
        // was given that number. A move or lift whose start was not recorded keeps its own id if
        // that is in range.
        if (scriptRange && (phase != TouchPhase::Began || !mRemappedInUse.count(id))) {
            written = id;
        } else {
            written = kRemappedFirstId;
            while (mRemappedInUse.count(written))
                ++written;
        }
        // A replaced id is stored even without a Began, so that the finger's next moves are
        // written under the same number.
        if (phase == TouchPhase::Began || written != id) {
            mRemapped[id] = written;
            mRemappedInUse.insert(written);
        }
    }
    // The id is freed only after it was looked up, so the lifting line still carries it; the next
    // new finger may then reuse it.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        mRemappedInUse.erase(written);
        mRemapped.erase(id);
    }
    return written;
}

void InputRecorder::touches(TouchPhase phase, const std::vector<TouchInput>& touches)
{
    if (mHeld || touches.empty())
        return;
    flushFrames();
    std::string text = std::string("touch ") + phaseName(phase);
    for (const TouchInput& touch : touches) {
        // The ids are resolved one by one, so two new fingers in the same call cannot receive the
        // same number.
        text += " " + std::to_string(scriptId(touch.id, phase)) + ":" + number(touch.viewLocation.x) + "," +
                number(touch.viewLocation.y);
    }
    mText += text + "\n";
}

void InputRecorder::key(Key key)
{
    if (mHeld)
        return;
    flushFrames();
    mText += std::string("key ") + keyName(key) + "\n";
}

void InputRecorder::background()
{
    if (mHeld)
        return;
    flushFrames();
    mText += "background\n";
}

void InputRecorder::foreground()
{
    if (mHeld)
        return;
    flushFrames();
    mText += "foreground\n";
}

void InputRecorder::line(const std::string& text)
{
    // Pending frames go first here too, so the added line stands after the frames that preceded
    // it.
    flushFrames();
    mText += text + "\n";
}

std::string InputRecorder::text() const
{
    // The pending count is added without being consumed: a save after 60 frames ends in "frames
    // 60", and one after 60 more ends in "frames 120", not in two lines.
    return mText + framesLines(mPendingFrames);
}

std::string InputRecorder::save()
{
    // Without a path the recording lives only in memory, and an empty result reports no error.
    if (mPath.empty())
        return {};
    AtomicFile file(mPath);
    std::string error;
    if (std::FILE* out = file.open(error)) {
        const std::string script = text();
        // Every save writes the full script from its heading on, not just what is new since the
        // last one.
        std::fwrite(script.data(), 1, script.size(), out);
        if (file.commit(error))
            return {};
    }
    return "cannot write the recording '" + mPath + "': " + error;
}

} // namespace eng
