// AudioEngine in the browser: effects as Web Audio buffers (each play a voice of its own, so
// effects overlap), the music as one looping media element. The page script holds both by path
// (platform/web's tessarixAudio); browsers start sound only after a touch, click or key, and
// the page resumes its audio then, starting music that was asked for before. Every call is
// journaled as on the desktop (AudioEngine.cpp, SDL2_mixer); CMake picks one of the two.

#include "engine/audio/AudioEngine.h"

#include "engine/base/Log.h"

#include <emscripten.h>

// clang-format off
EM_JS(int, tessarix_audio_available, (), { return Module.tessarixAudio.available() ? 1 : 0; });
// A C string arrives in JavaScript as an address in the program's memory, so UTF8ToString has to
// turn it into a string first. Yes-or-no answers go back as 1 or 0.
EM_JS(int, tessarix_audio_load_effect, (const char* path), {
    return Module.tessarixAudio.loadEffect(UTF8ToString(path)) ? 1 : 0;
});
EM_JS(void, tessarix_audio_unload_effect, (const char* path), {
    Module.tessarixAudio.unloadEffect(UTF8ToString(path));
});
// The id is chosen on the C++ side and handed over with the voice, so that
// tessarix_audio_stop_effect can name it later. Nothing comes back: the caller does not learn
// whether the sound started.
EM_JS(void, tessarix_audio_play_effect, (const char* path, unsigned id, int loop), {
    Module.tessarixAudio.playEffect(UTF8ToString(path), id, loop !== 0);
});
EM_JS(int, tessarix_audio_stop_effect, (unsigned id), { return Module.tessarixAudio.stopEffect(id) ? 1 : 0; });
EM_JS(void, tessarix_audio_stop_all_effects, (), { Module.tessarixAudio.stopAllEffects(); });
EM_JS(void, tessarix_audio_effects_volume, (float volume), { Module.tessarixAudio.setEffectsVolume(volume); });
EM_JS(int, tessarix_audio_load_music, (const char* path), {
    return Module.tessarixAudio.loadMusic(UTF8ToString(path)) ? 1 : 0;
});
EM_JS(void, tessarix_audio_play_music, (int loop), { Module.tessarixAudio.playMusic(loop !== 0); });
// Takes no arguments and returns nothing, as resume does below, so that both fit the mixerCall
// pointer of switchMusic().
EM_JS(void, tessarix_audio_pause_music, (), { Module.tessarixAudio.pauseMusic(); });
EM_JS(void, tessarix_audio_resume_music, (), { Module.tessarixAudio.resumeMusic(); });
EM_JS(void, tessarix_audio_stop_music, (), { Module.tessarixAudio.stopMusic(); });
EM_JS(int, tessarix_audio_music_playing, (), { return Module.tessarixAudio.musicPlaying() ? 1 : 0; });
EM_JS(void, tessarix_audio_music_volume, (float volume), { Module.tessarixAudio.setMusicVolume(volume); });
EM_JS(void, tessarix_audio_close, (), { Module.tessarixAudio.close(); });
// clang-format on

namespace eng {

AudioEngine& AudioEngine::shared()
{
    static AudioEngine instance;
    return instance;
}

AudioEngine::AudioEngine() = default;

AudioEngine::~AudioEngine()
{
    closeDevice();
}

// Asks the page once and keeps the answer until closeDevice() clears mDeviceTried.
bool AudioEngine::ensureDevice()
{
    if (mDeviceTried)
        return mDeviceOpen;
    mDeviceTried = true;
    mDeviceOpen = tessarix_audio_available() != 0;
    if (!mDeviceOpen && !mSilentLogged)
        logWarning("this browser has no Web Audio; the game runs silent");
    // Once set it stays set, also through closeDevice(), so the warning appears at most once per
    // engine.
    mSilentLogged = mSilentLogged || !mDeviceOpen;
    if (mDeviceOpen) {
        // The volume setters only store their value while no device is open, so the page gets the
        // current ones here.
        tessarix_audio_effects_volume(mEffectsVolume);
        tessarix_audio_music_volume(mMusicVolume);
    }
    return mDeviceOpen;
}

// Also resets mDeviceTried, so the next load or hasDevice() asks the page again. Volumes are left
// alone here; end() is what returns them to 1.
void AudioEngine::closeDevice()
{
    if (mDeviceOpen)
        tessarix_audio_close();
    mEffects.clear();
    freeMusic();
    mDeviceOpen = false;
    mDeviceTried = false;
    mSdlAudioStarted = false; // no SDL here: the page holds the sound
}

// The page script keeps the decoded sound by path; the map only says which paths are loaded.
bool AudioEngine::loadEffect(const std::string& fullPath)
{
    if (mEffects.count(fullPath))
        return true;
    if (!checkReadable(fullPath))
        return false;
    // Without Web Audio the load request is skipped, and a file that passed the check counts as
    // loaded.
    if (ensureDevice() && !tessarix_audio_load_effect(fullPath.c_str())) {
        reportLoadFailure(fullPath, "the file could not be read");
        return false;
    }
    mEffects[fullPath] = nullptr;
    return true;
}

void AudioEngine::freeMusic()
{
    // The page is told to stop only when a track is loaded and there is a device; the fields below
    // are reset in either case.
    if (!mMusicPath.empty() && mDeviceOpen)
        tessarix_audio_stop_music();
    mMusic = nullptr; // the page holds the music by path
    mMusicPath.clear();
    mMusicState = MusicState::Stopped;
}

bool AudioEngine::loadMusic(const std::string& fullPath)
{
    // The track that is already loaded is kept as it is, so asking for it again does not interrupt
    // it.
    if (!mMusicPath.empty() && mMusicPath == fullPath)
        return true;
    if (!checkReadable(fullPath))
        return false;
    // The old track is dropped before the page loads the new one. If that load fails, no track is
    // loaded and the state is Stopped.
    freeMusic();
    if (ensureDevice() && !tessarix_audio_load_music(fullPath.c_str())) {
        reportLoadFailure(fullPath, "the file could not be read");
        return false;
    }
    // Set only after the load succeeded, because a path here means a loaded track to
    // isBackgroundMusicLoaded() and to the check at the top.
    mMusicPath = fullPath;
    return true;
}

void AudioEngine::unloadEffect(const std::string& fullPath)
{
    auto found = mEffects.find(fullPath);
    bool ok = found != mEffects.end();
    if (ok) {
        // The page is told first, and only if there is a device; a path that is not in the map is
        // journaled as failed and never reaches the page.
        if (mDeviceOpen)
            tessarix_audio_unload_effect(fullPath.c_str());
        mEffects.erase(found);
    }
    record("unloadEffect", fullPath, false, mEffectsVolume, 0, ok);
}

unsigned AudioEngine::playEffect(const std::string& fullPath, bool loop)
{
    unsigned id = 0;
    if (loadEffect(fullPath)) {
        // Any file that loads gets an id, with or without a device. There is no channel limit
        // here, so 0 means that loading failed.
        id = mNextEffectId++;
        // 0 is kept for failure, so when the counter wraps round to 0 it goes on to 1.
        if (mNextEffectId == 0)
            mNextEffectId = 1;
        if (mDeviceOpen)
            tessarix_audio_play_effect(fullPath.c_str(), id, loop ? 1 : 0);
    }
    record("playEffect", fullPath, loop, mEffectsVolume, id, id != 0);
    return id;
}

void AudioEngine::stopEffect(unsigned id)
{
    // The page looks the voice up by id, so mChannelEffect is not used here. The tests run left to
    // right: an id of 0 or a missing device ends the check before the page is asked.
    const bool stopped = id != 0 && mDeviceOpen && tessarix_audio_stop_effect(id) != 0;
    record("stopEffect", "", false, mEffectsVolume, id, stopped || !mDeviceOpen);
}

void AudioEngine::stopAllEffects()
{
    if (mDeviceOpen)
        tessarix_audio_stop_all_effects();
    record("stopAllEffects", "", false, mEffectsVolume, 0, true);
}

void AudioEngine::setEffectsVolume(float volume)
{
    bool ok = clampVolume(volume, mEffectsVolume);
    if (ok && mDeviceOpen)
        tessarix_audio_effects_volume(mEffectsVolume);
    record("setEffectsVolume", "", false, mEffectsVolume, 0, ok);
}

void AudioEngine::playBackgroundMusic(const std::string& fullPath, bool loop)
{
    bool ok = loadMusic(fullPath);
    if (ok) {
        if (mDeviceOpen)
            tessarix_audio_play_music(loop ? 1 : 0);
        // Set without an answer from the page, which may still be waiting for the first touch or
        // key; isBackgroundMusicPlaying() therefore asks the page as well.
        mMusicState = MusicState::Playing;
    }
    record("playBackgroundMusic", fullPath, loop, mMusicVolume, 0, ok);
}

void AudioEngine::pauseBackgroundMusic()
{
    // switchMusic() calls the page only when the music is playing and a device is open. Without a
    // device the state still changes, so a later resume works.
    bool ok = switchMusic(MusicState::Playing, MusicState::Paused, tessarix_audio_pause_music);
    record("pauseBackgroundMusic", mMusicPath, false, mMusicVolume, 0, ok);
}

void AudioEngine::resumeBackgroundMusic()
{
    bool ok = switchMusic(MusicState::Paused, MusicState::Playing, tessarix_audio_resume_music);
    record("resumeBackgroundMusic", mMusicPath, false, mMusicVolume, 0, ok);
}

void AudioEngine::stopBackgroundMusic()
{
    if (mDeviceOpen)
        tessarix_audio_stop_music();
    // The path is kept, so the next play of the same file finds it loaded.
    mMusicState = MusicState::Stopped;
    record("stopBackgroundMusic", mMusicPath, false, mMusicVolume, 0, true);
}

bool AudioEngine::isBackgroundMusicPlaying() const
{
    // A paused or stopped state settles the answer without asking the page. Without a device, the
    // state alone decides.
    if (mMusicState != MusicState::Playing)
        return false;
    // Music played once ends by itself; only the page knows when.
    return !mDeviceOpen || tessarix_audio_music_playing() != 0;
}

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    // clampVolume() writes straight into mMusicVolume: -0.5 becomes 0, while NaN changes nothing
    // and is journaled as failed.
    bool ok = clampVolume(volume, mMusicVolume);
    if (ok && mDeviceOpen)
        tessarix_audio_music_volume(mMusicVolume);
    record("setBackgroundMusicVolume", "", false, mMusicVolume, 0, ok);
}

} // namespace eng
