#pragma once

// AudioEngine: sound effects and one background music track, on SDL2_mixer.
// Implements: effects preloaded or loaded on first play and cached by path, played once or
// looped on free mixer channels, stopped one by one or all, one effects volume; background music
// preloaded, played from its start (once or looping), paused, resumed, stopped (its data stays
// loaded), its own volume; end() to let go of the device. Every call is also appended to a
// bounded journal for tests and the driver's state dump.
// Does not implement: pitch, pan, gain per effect, streaming several music tracks, 3D sound.
// Without an audio device (or with SDL's dummy driver) every call still works and is journaled;
// only nothing is heard. A missing, unreadable or oversized file (or one that is not a regular
// file) is said once per path on stderr and never opened.
// Depends on: SDL2 (audio subsystem), SDL2_mixer (WAV effects, MP3/WAV music), FileUtils.
//
// Paths are full paths: the game resolves its relative asset paths through FileUtils first.
// Used from the main thread only.

#include "engine/audio/AudioJournal.h"
#include "engine/audio/AudioJournalEntry.h"

#include <map>
#include <set>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

class AudioEngine {
public:
    static AudioEngine& shared();

    static constexpr size_t kJournalCapacity = 1000;
    static constexpr int kChannelCount = 32;
    // A sound file larger than this is a wrong or damaged one (the game's largest is 0.5 MB).
    static constexpr long long kMaxFileBytes = 16LL * 1024 * 1024;

    AudioEngine();
    ~AudioEngine();

    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Loads an effect into the cache so its first play does not wait for the disk.
    void preloadEffect(const std::string& fullPath);
    // Stops the effect wherever it plays and drops it from the cache.
    void unloadEffect(const std::string& fullPath);
    // Plays an effect (from the cache, loading it on first use). Returns an id for stopEffect,
    // never 0; 0 when the file cannot be played or every channel is busy.
    unsigned playEffect(const std::string& fullPath, bool loop = false);
    // Stops the effect with that id; an id that has finished or never existed is ignored.
    void stopEffect(unsigned id);
    void stopAllEffects();
    // 0 (silent) to 1 (full), clamped; NaN is ignored. Applies to playing effects at once.
    void setEffectsVolume(float volume);
    float effectsVolume() const { return mEffectsVolume; }

    void preloadBackgroundMusic(const std::string& fullPath);
    // Starts the music from its beginning (loading it unless it is the preloaded one), replacing
    // any music that plays.
    void playBackgroundMusic(const std::string& fullPath, bool loop = false);
    // Pause and resume act only on music that plays or is paused; otherwise they do nothing.
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // Stops the music; its data stays loaded for the next play.
    void stopBackgroundMusic();
    // True while music plays and is not paused.
    bool isBackgroundMusicPlaying() const;
    void setBackgroundMusicVolume(float volume);
    float backgroundMusicVolume() const { return mMusicVolume; }

    // Stops everything, frees every sound and closes the device. Volumes return to 1. A later
    // call opens the device again.
    void end();

    // False when no device could be opened: calls work, nothing is heard.
    bool hasDevice();
    bool isEffectLoaded(const std::string& fullPath) const;
    bool isBackgroundMusicLoaded(const std::string& fullPath) const;

    std::vector<AudioJournalEntry> journal() const { return mJournal.entries(); }
    void clearJournal() { mJournal.clear(); }

private:
    enum class MusicState { Stopped, Playing, Paused };

    bool ensureDevice();
    void closeDevice();
    bool loadEffect(const std::string& fullPath);
    bool loadMusic(const std::string& fullPath);
    void freeMusic();
    // Pause and resume: moves the music from one state to the other, telling the mixer when
    // there is a device. False when the music was not in `from`.
    bool switchMusic(MusicState from, MusicState to, void (*mixerCall)());
    bool checkReadable(const std::string& fullPath);
    void reportLoadFailure(const std::string& fullPath, const char* reason);
    void record(const char* call, const std::string& path, bool loop, float volume, unsigned id, bool ok);
    static bool clampVolume(float requested, float& volume);

    AudioJournal mJournal{kJournalCapacity};

    bool mDeviceTried = false;
    bool mDeviceOpen = false;
    bool mSilentLogged = false;
    bool mSdlAudioStarted = false;

    // Cached effects by path. Without a device the value is nullptr: the file was found.
    std::map<std::string, Mix_Chunk*> mEffects;
    std::vector<unsigned> mChannelEffect; // effect id last started on each channel
    unsigned mNextEffectId = 1;
    float mEffectsVolume = 1.0f;

    Mix_Music* mMusic = nullptr; // owned; freed by freeMusic()
    std::string mMusicPath; // the loaded (or, without a device, found) music file
    MusicState mMusicState = MusicState::Stopped;
    float mMusicVolume = 1.0f;

    std::set<std::string> mReportedPaths; // paths already named in a log line
};

} // namespace eng
