// AudioEngine on SDL2_mixer: see the header for what it implements and what not.

#include "engine/audio/AudioEngine.h"

#include "engine/audio/QuietMp3Decoder.h"
#include "engine/base/CapturedStderr.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace eng {
namespace {

int mixerVolume(float volume)
{
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

} // namespace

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

// Tries the device once and remembers the outcome, so after a failure later calls return false at
// once. Only closeDevice() clears mDeviceTried and allows another attempt.
bool AudioEngine::ensureDevice()
{
    if (mDeviceTried)
        return mDeviceOpen;
    mDeviceTried = true;

    std::string failure;
    // The sound libraries' own lines while they look for a device: passed on when one opens,
    // replaced by the one line below when none does.
    CapturedStderr libraryLines;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure = SDL_GetError();
    } else {
        // Noted before the mixer opens, because the subsystem has to be shut down again even when
        // Mix_OpenAudio fails.
        mSdlAudioStarted = true;
        // MP3 is the music's format; WAV needs no decoder library.
        if (!QuietMp3Decoder::active())
            logWarning("the MP3 decoder may print its own messages about damaged files");
        // A missing MP3 decoder is only a warning: the device still opens and WAV effects still
        // play.
        if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
            logWarning("SDL_mixer has no MP3 decoder (%s); MP3 music will not load", Mix_GetError());
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0)
            failure = Mix_GetError();
    }
    const std::string said = libraryLines.release();
    if (failure.empty() && !said.empty())
        std::fputs(said.c_str(), stderr);
    if (!failure.empty()) {
        if (!mSilentLogged)
            logWarning("no audio device (%s); the game runs silent", failure.c_str());
        // closeDevice() leaves this flag set, so a reopening that fails again does not repeat the
        // warning.
        mSilentLogged = true;
        if (mSdlAudioStarted) {
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            mSdlAudioStarted = false;
        }
        return false;
    }
    mDeviceOpen = true;
    Mix_AllocateChannels(kChannelCount);
    // One slot per channel, 0 meaning no effect. Without a device the vector stays empty, so the
    // loops over channels in stopEffect() and unloadEffect() do nothing.
    mChannelEffect.assign(kChannelCount, 0);
    // Volumes set before the device opened were only stored; they reach the mixer here.
    Mix_Volume(-1, mixerVolume(mEffectsVolume));
    Mix_VolumeMusic(mixerVolume(mMusicVolume));
    return true;
}

// The order matters: playback halts first, then chunks and music are freed while the mixer is
// still open, then the mixer closes and the libraries shut down. mDeviceOpen is cleared late
// because freeMusic() and the close step still test it.
void AudioEngine::closeDevice()
{
    if (mDeviceOpen) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    for (auto& effect : mEffects)
        if (effect.second)
            Mix_FreeChunk(effect.second);
    mEffects.clear();
    freeMusic();
    if (mDeviceOpen)
        Mix_CloseAudio();
    if (mSdlAudioStarted) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    mDeviceOpen = false;
    mDeviceTried = false;
    mSdlAudioStarted = false;
    mChannelEffect.clear();
}

bool AudioEngine::loadEffect(const std::string& fullPath)
{
    if (mEffects.count(fullPath))
        return true;
    if (!checkReadable(fullPath))
        return false;
    Mix_Chunk* chunk = nullptr;
    if (ensureDevice()) {
        chunk = Mix_LoadWAV(fullPath.c_str());
        if (!chunk) {
            reportLoadFailure(fullPath, Mix_GetError());
            return false;
        }
    }
    // Without a device this stores nullptr, meaning the file passed the check. Such entries cannot
    // meet a device opened later, since a new attempt needs closeDevice(), which empties the map.
    mEffects[fullPath] = chunk;
    return true;
}

void AudioEngine::freeMusic()
{
    if (mMusic) {
        if (mDeviceOpen)
            Mix_HaltMusic();
        Mix_FreeMusic(mMusic);
    }
    // Reset even when mMusic is null, because without a device a track is known by its path alone.
    mMusic = nullptr;
    mMusicPath.clear();
    mMusicState = MusicState::Stopped;
}

bool AudioEngine::loadMusic(const std::string& fullPath)
{
    // Asking for the loaded track again succeeds without touching it, so music that plays goes on.
    if (!mMusicPath.empty() && mMusicPath == fullPath)
        return true;
    if (!checkReadable(fullPath))
        return false;
    // The new track is opened before the old one is freed, so a failed load leaves the current
    // music as it was.
    Mix_Music* music = nullptr;
    if (ensureDevice()) {
        music = Mix_LoadMUS(fullPath.c_str());
        if (!music) {
            reportLoadFailure(fullPath, Mix_GetError());
            return false;
        }
    }
    // One track at a time: the new one replaces the old, which stops.
    freeMusic();
    mMusic = music;
    mMusicPath = fullPath;
    return true;
}

void AudioEngine::unloadEffect(const std::string& fullPath)
{
    auto found = mEffects.find(fullPath);
    bool ok = found != mEffects.end();
    if (ok) {
        if (found->second) {
            // Halts each channel whose chunk is this one before the chunk is freed; the same
            // effect may sound on several channels at once.
            for (int channel = 0; channel < static_cast<int>(mChannelEffect.size()); ++channel)
                if (Mix_GetChunk(channel) == found->second)
                    Mix_HaltChannel(channel);
            Mix_FreeChunk(found->second);
        }
        mEffects.erase(found);
    }
    record("unloadEffect", fullPath, false, mEffectsVolume, 0, ok);
}

unsigned AudioEngine::playEffect(const std::string& fullPath, bool loop)
{
    unsigned id = 0;
    if (loadEffect(fullPath)) {
        Mix_Chunk* chunk = mEffects[fullPath];
        int channel = -2; // no device: nothing to start, the call still succeeds
        // The count is of extra repeats: 0 plays once, -1 repeats without end.
        if (chunk)
            channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        // -1 is the mixer's answer when it could not start the effect, as when all channels are
        // busy. The -2 from above passes, so a silent game still hands out ids.
        if (channel != -1) {
            id = mNextEffectId++;
            // After the largest unsigned value the counter wraps to 0, which is the id for
            // failure, so it moves on to 1.
            if (mNextEffectId == 0)
                mNextEffectId = 1;
            if (channel >= 0 && channel < static_cast<int>(mChannelEffect.size()))
                mChannelEffect[channel] = id;
        }
    }
    record("playEffect", fullPath, loop, mEffectsVolume, id, id != 0);
    return id;
}

void AudioEngine::stopEffect(unsigned id)
{
    bool stopped = false;
    // An id of 0 is ruled out first, because it would match every channel that has no effect
    // noted.
    for (int channel = 0; id != 0 && channel < static_cast<int>(mChannelEffect.size()); ++channel) {
        if (mChannelEffect[channel] != id)
            continue;
        // The channel may have finished and been reused by another effect meanwhile: then the
        // id there is the newer one and this loop does not find it.
        if (Mix_Playing(channel)) {
            Mix_HaltChannel(channel);
            stopped = true;
        }
        mChannelEffect[channel] = 0;
    }
    // Without a device there is nothing to stop, and the call is journaled as successful whatever
    // the id.
    record("stopEffect", "", false, mEffectsVolume, id, stopped || !mDeviceOpen);
}

void AudioEngine::stopAllEffects()
{
    if (mDeviceOpen)
        Mix_HaltChannel(-1);
    mChannelEffect.assign(mChannelEffect.size(), 0);
    record("stopAllEffects", "", false, mEffectsVolume, 0, true);
}

void AudioEngine::setEffectsVolume(float volume)
{
    bool ok = clampVolume(volume, mEffectsVolume);
    if (ok && mDeviceOpen)
        Mix_Volume(-1, mixerVolume(mEffectsVolume));
    record("setEffectsVolume", "", false, mEffectsVolume, 0, ok);
}

void AudioEngine::playBackgroundMusic(const std::string& fullPath, bool loop)
{
    bool ok = loadMusic(fullPath);
    if (ok) {
        // Here the count is of plays, not of extra repeats: 1 plays the track once, -1 loops it.
        if (mMusic && Mix_PlayMusic(mMusic, loop ? -1 : 1) != 0) {
            reportLoadFailure(fullPath, Mix_GetError());
            ok = false;
        }
        mMusicState = ok ? MusicState::Playing : MusicState::Stopped;
    }
    record("playBackgroundMusic", fullPath, loop, mMusicVolume, 0, ok);
}

void AudioEngine::pauseBackgroundMusic()
{
    bool ok = switchMusic(MusicState::Playing, MusicState::Paused, Mix_PauseMusic);
    record("pauseBackgroundMusic", mMusicPath, false, mMusicVolume, 0, ok);
}

void AudioEngine::resumeBackgroundMusic()
{
    bool ok = switchMusic(MusicState::Paused, MusicState::Playing, Mix_ResumeMusic);
    record("resumeBackgroundMusic", mMusicPath, false, mMusicVolume, 0, ok);
}

void AudioEngine::stopBackgroundMusic()
{
    if (mDeviceOpen)
        Mix_HaltMusic();
    // mMusicPath stays set, so the next play of this file skips the loading.
    mMusicState = MusicState::Stopped;
    record("stopBackgroundMusic", mMusicPath, false, mMusicVolume, 0, true);
}

// Without a device a track counts as playing until it is paused, stopped or replaced, even one
// started without looping.
bool AudioEngine::isBackgroundMusicPlaying() const
{
    if (mMusicState != MusicState::Playing)
        return false;
    // Music played once ends by itself; only the mixer knows when.
    return !mMusic || Mix_PlayingMusic() != 0;
}

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    // The stored volume changes even without a device: 1.5 is kept as 1.0, and ensureDevice()
    // passes it on later. NaN leaves the old value.
    bool ok = clampVolume(volume, mMusicVolume);
    if (ok && mDeviceOpen)
        Mix_VolumeMusic(mixerVolume(mMusicVolume));
    record("setBackgroundMusicVolume", "", false, mMusicVolume, 0, ok);
}

} // namespace eng
