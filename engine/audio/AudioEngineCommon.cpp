// AudioEngine's calls that are the same on every backend: the journal, volume checks, the music
// state machine around the device's calls, and what is loaded. Each backend (AudioEngine.cpp on
// SDL2_mixer, AudioEngineWeb.cpp on Web Audio) provides the device, loading and playing.

#include "engine/audio/AudioEngine.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

#include <cmath>
#include <string>
#include <utility>

namespace eng {

bool AudioEngine::hasDevice()
{
    return ensureDevice();
}

void AudioEngine::reportLoadFailure(const std::string& fullPath, const char* reason)
{
    // Once per path: an effect played every second must not flood the log.
    if (!mReportedPaths.insert(fullPath).second)
        return;
    if (fullPath.empty())
        logError("cannot play a sound without a file name (%s)", reason);
    else
        logError("cannot play sound file %s: %s", fullPath.c_str(), reason);
}

bool AudioEngine::checkReadable(const std::string& fullPath)
{
    // Before the decoder opens it: it would read a huge file whole and wait on a named pipe.
    const std::string problem = FileUtils::checkFileToRead(fullPath, kMaxFileBytes, "a sound");
    if (problem.empty())
        return true;
    reportLoadFailure(fullPath, problem.c_str());
    return false;
}

void AudioEngine::record(const char* call, const std::string& path, bool loop, float volume, unsigned id, bool ok)
{
    AudioJournalEntry entry;
    entry.call = call;
    entry.path = path;
    entry.loop = loop;
    entry.volume = volume;
    entry.id = id;
    entry.ok = ok;
    mJournal.record(std::move(entry));
}

bool AudioEngine::clampVolume(float requested, float& volume)
{
    if (std::isnan(requested))
        return false;
    volume = requested < 0.0f ? 0.0f : requested > 1.0f ? 1.0f : requested;
    return true;
}

void AudioEngine::preloadEffect(const std::string& fullPath)
{
    bool ok = loadEffect(fullPath);
    record("preloadEffect", fullPath, false, mEffectsVolume, 0, ok);
}

void AudioEngine::preloadBackgroundMusic(const std::string& fullPath)
{
    bool ok = loadMusic(fullPath);
    record("preloadBackgroundMusic", fullPath, false, mMusicVolume, 0, ok);
}

bool AudioEngine::switchMusic(MusicState from, MusicState to, void (*mixerCall)())
{
    if (mMusicState != from)
        return false;
    if (mDeviceOpen)
        mixerCall();
    mMusicState = to;
    return true;
}

void AudioEngine::end()
{
    closeDevice();
    mEffectsVolume = 1.0f;
    mMusicVolume = 1.0f;
    mReportedPaths.clear();
    record("end", "", false, mEffectsVolume, 0, true);
}

bool AudioEngine::isEffectLoaded(const std::string& fullPath) const
{
    return mEffects.count(fullPath) != 0;
}

bool AudioEngine::isBackgroundMusicLoaded(const std::string& fullPath) const
{
    return !mMusicPath.empty() && mMusicPath == fullPath;
}

} // namespace eng
