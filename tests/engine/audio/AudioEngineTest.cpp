/*
 * Drives the audio engine with small sound files generated on the spot and judges it by its state
 * queries, its journal and its log output. The fixture writes the files to a scratch directory and
 * calls end() around each test, because the shared engine would otherwise carry its cache, volumes
 * and playing sounds from one test to the next. Most checks follow one pattern: make a call, then
 * read the newest journal entry to see whether it succeeded. The last test builds an engine of its
 * own under a driver name that cannot open, to show that the calls keep their meaning in silence.
 */
#include "engine/audio/AudioEngine.h"
#include "engine/files/FileUtils.h"
#include "support/LogCapture.h"
#include "support/ScratchDir.h"
#include "support/StderrCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Low byte first, as RIFF files want it on whatever machine runs the test: 22050 is 0x5622 and
// goes out as 22 56.
void put16(std::string& out, uint16_t value)
{
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>(value >> 8));
}

// The low half goes first and put16 orders the bytes inside each half, so 36 becomes 24 00 00 00.
void put32(std::string& out, uint32_t value)
{
    put16(out, static_cast<uint16_t>(value & 0xffff));
    put16(out, static_cast<uint16_t>(value >> 16));
}

// A mono 16-bit PCM WAV file with a sine tone.
std::string sineWav(double seconds, double hertz)
{
    const uint32_t rate = 22050;
    // The fraction is cut off: 0.01 s gives 220 samples, not 220.5.
    const uint32_t samples = static_cast<uint32_t>(seconds * rate);
    std::string wav = "RIFF";
    // The RIFF size leaves out the first eight bytes of the file, so it is the other 36 header
    // bytes plus two per sample. For 0.2 s that is 4410 samples, 8820 data bytes and a size of
    // 8856.
    put32(wav, 36 + samples * 2);
    wav += "WAVEfmt ";
    put32(wav, 16);
    put16(wav, 1); // PCM
    put16(wav, 1); // mono
    put32(wav, rate);
    // Bytes per second: one channel of two-byte samples, so 44100.
    put32(wav, rate * 2);
    // Bytes per sample frame, then bits per sample; both must agree with the byte rate above.
    put16(wav, 2);
    put16(wav, 16);
    wav += "data";
    put32(wav, samples * 2);
    // The peak of 8000 stays well inside the 16-bit range. The sample goes through int16_t first
    // because converting a negative floating-point value straight to an unsigned type is
    // undefined, while int16_t to uint16_t keeps the bit pattern.
    for (uint32_t i = 0; i < samples; ++i)
        put16(wav, static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(2 * kPi * hertz * i / rate))));
    return wav;
}

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The final 0 leaves a driver already chosen in the environment alone. This has to come
        // before the engine opens its device, since SDL reads the variable at that point.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        mDir = testsupport::scratchDir("audio");
        ASSERT_TRUE(std::filesystem::is_directory(mDir));
        mEffect = write("click.wav", sineWav(0.2, 880));
        mLongEffect = write("hum.wav", sineWav(3.0, 220));
        mMusic = write("loop.wav", sineWav(2.0, 440));
        mNotAudio = write("notes.wav", "these are not samples");
        mMissing = mDir + "/missing.wav";
        audio().end(); // every test starts from a fresh device and an empty cache
        ASSERT_TRUE(audio().hasDevice()) << "the dummy driver gives a device";
        // end() is journaled too, so its entry is dropped here; the tests that compare the whole
        // journal count on starting from an empty one.
        audio().clearJournal();
    }

    void TearDown() override { audio().end(); }

    static eng::AudioEngine& audio() { return eng::AudioEngine::shared(); }

    std::string write(const std::string& name, const std::string& bytes)
    {
        std::string path = mDir + "/" + name;
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // disk before the path is handed to the engine.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::string mDir, mEffect, mLongEffect, mMusic, mNotAudio, mMissing;
};

// Makes one call of each kind, then compares the journal with a table of what each entry must
// hold. The ids come from the engine at run time, so the table is built after the calls.
TEST_F(AudioEngineTest, every_call_is_journaled_in_order)
{
    audio().preloadEffect(mEffect);
    unsigned first = audio().playEffect(mEffect, false);
    unsigned second = audio().playEffect(mLongEffect, true);
    audio().setEffectsVolume(0.5f);
    audio().stopEffect(second);
    audio().stopAllEffects();
    audio().preloadBackgroundMusic(mMusic);
    audio().playBackgroundMusic(mMusic, true);
    audio().setBackgroundMusicVolume(0.25f);
    audio().pauseBackgroundMusic();
    audio().resumeBackgroundMusic();
    audio().stopBackgroundMusic();
    // Journaled like the rest, and its entry already shows the volume back at 1.
    audio().end();

    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);

    // The volume is that of the channel the call belongs to: effect entries follow
    // setEffectsVolume, music entries follow setBackgroundMusicVolume. The id is 0 where no single
    // effect is meant, and loop is true just for the calls that asked for it, not for a later
    // pause of a looping track.
    struct Expected {
        const char* call;
        std::string path;
        bool loop;
        float volume;
        unsigned id;
        bool ok;
    };
    const Expected expected[] = {
        {"preloadEffect", mEffect, false, 1.0f, 0, true},
        {"playEffect", mEffect, false, 1.0f, first, true},
        {"playEffect", mLongEffect, true, 1.0f, second, true},
        {"setEffectsVolume", "", false, 0.5f, 0, true},
        {"stopEffect", "", false, 0.5f, second, true},
        {"stopAllEffects", "", false, 0.5f, 0, true},
        {"preloadBackgroundMusic", mMusic, false, 1.0f, 0, true},
        {"playBackgroundMusic", mMusic, true, 1.0f, 0, true},
        {"setBackgroundMusicVolume", "", false, 0.25f, 0, true},
        {"pauseBackgroundMusic", mMusic, false, 0.25f, 0, true},
        {"resumeBackgroundMusic", mMusic, false, 0.25f, 0, true},
        {"stopBackgroundMusic", mMusic, false, 0.25f, 0, true},
        {"end", "", false, 1.0f, 0, true},
    };
    std::vector<eng::AudioJournalEntry> journal = audio().journal();
    // Must stop the test on a mismatch, because the loop indexes both lists with the same counter.
    ASSERT_EQ(journal.size(), std::size(expected));
    for (size_t i = 0; i < journal.size(); ++i) {
        const Expected& e = expected[i];
        const eng::AudioJournalEntry& got = journal[i];
        EXPECT_EQ(got.call, e.call) << i;
        EXPECT_EQ(got.path, e.path) << e.call;
        EXPECT_EQ(got.loop, e.loop) << e.call;
        EXPECT_FLOAT_EQ(got.volume, e.volume) << e.call;
        EXPECT_EQ(got.id, e.id) << e.call;
        EXPECT_EQ(got.ok, e.ok) << e.call;
        // Numbers are compared with the previous entry rather than with fixed values, since
        // clearing a journal does not restart its numbering.
        if (i > 0) {
            EXPECT_EQ(got.sequence, journal[i - 1].sequence + 1) << e.call;
        }
    }
}

// Walks one track through a chain of steps in which each depends on the state left by the one
// before, so the rows cannot be reordered. A step that has nothing to act on is journaled as not
// ok and leaves the state as it was.
TEST_F(AudioEngineTest, music_follows_play_pause_resume_and_stop)
{
    struct Step {
        const char* what;
        bool playingAfter;
        bool okAfter;
    };
    audio().preloadBackgroundMusic(mMusic);
    EXPECT_TRUE(audio().isBackgroundMusicLoaded(mMusic));
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());

    const Step steps[] = {
        {"pause", false, false}, // nothing plays: nothing to pause
        {"resume", false, false}, // nor to resume
        {"play", true, true},     {"resume", true, false}, // not paused
        {"pause", false, true},   {"pause", false, false},  {"resume", true, true},
        {"stop", false, true},    {"resume", false, false}, // a stopped track does not resume
        {"play", true, true}, // and plays again from its data, still loaded
        {"pause", false, true},   {"play", true, true}, // playing a paused track starts it over
    };
    for (const Step& step : steps) {
        std::string what = step.what;
        if (what == "play")
            audio().playBackgroundMusic(mMusic, true);
        else if (what == "pause")
            audio().pauseBackgroundMusic();
        else if (what == "resume")
            audio().resumeBackgroundMusic();
        else
            audio().stopBackgroundMusic();
        EXPECT_EQ(audio().isBackgroundMusicPlaying(), step.playingAfter) << what;
        EXPECT_EQ(audio().journal().back().ok, step.okAfter) << what;
        // Holds after each step, stop included: stopping ends playback but keeps the data.
        EXPECT_TRUE(audio().isBackgroundMusicLoaded(mMusic)) << what;
    }
}

TEST_F(AudioEngineTest, stopping_an_effect_stops_only_that_one)
{
    // Both use the three-second sound, so the second, which does not loop, is still playing when
    // its turn to be stopped comes.
    unsigned looped = audio().playEffect(mLongEffect, true);
    unsigned other = audio().playEffect(mLongEffect, false);
    ASSERT_NE(looped, 0u);
    ASSERT_NE(other, 0u);

    audio().stopEffect(looped);
    EXPECT_TRUE(audio().journal().back().ok);
    audio().stopEffect(looped); // already stopped
    EXPECT_FALSE(audio().journal().back().ok);
    // playEffect returns 0 for failure, so stopping 0 must not match a playing effect.
    audio().stopEffect(0);
    EXPECT_FALSE(audio().journal().back().ok);
    audio().stopEffect(other); // the second one was still playing
    EXPECT_TRUE(audio().journal().back().ok);
}

// Requests outside 0 to 1 are pulled to the nearer end, infinity included. NaN has no nearer end,
// so it is refused and the old volume stays.
TEST_F(AudioEngineTest, volumes_are_clamped_and_nan_ignored)
{
    struct Case {
        float requested;
        float expected;
        bool ok;
    };
    // The order matters: the NaN row expects 0.25 because the row before it set that.
    const Case cases[] = {
        {0.5f, 0.5f, true},   {-1.0f, 0.0f, true}, {2.0f, 1.0f, true},
        {0.25f, 0.25f, true}, {NAN, 0.25f, false}, {INFINITY, 1.0f, true},
    };
    for (const Case& c : cases) {
        audio().setEffectsVolume(c.requested);
        EXPECT_FLOAT_EQ(audio().effectsVolume(), c.expected) << c.requested;
        EXPECT_EQ(audio().journal().back().ok, c.ok) << c.requested;
        audio().setBackgroundMusicVolume(c.requested);
        EXPECT_FLOAT_EQ(audio().backgroundMusicVolume(), c.expected) << c.requested;
        EXPECT_EQ(audio().journal().back().ok, c.ok) << c.requested;
    }
    audio().end();
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio().backgroundMusicVolume(), 1.0f);
}

// Tries five kinds of unusable path through both the effect and the music calls. Each path may
// cost one log line in total, however often it is asked for, and the engine must still play good
// files at the end.
TEST_F(AudioEngineTest, a_missing_or_broken_file_is_named_once_and_nothing_breaks)
{
    // A named pipe would block the decoder that opened it; a huge file it would read whole. A
    // sparse one here: a WAV header claiming 0xF0000000 bytes, then nothing on the disk.
    const std::string pipe = mDir + "/pipe.wav";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // The first 44 bytes are the whole header that sineWav writes, up to the first sample.
    std::string header = sineWav(0.01, 440).substr(0, 44);
    // Offset 40 holds the size of the data chunk. The length 4 is given because the text begins
    // with zero bytes, and without it the string would end up empty.
    header.replace(40, 4, std::string("\x00\x00\x00\xF0", 4));
    const std::string huge = write("huge.wav", header);
    // Lengthens the file to one byte past the limit without writing the data, which gives the
    // 16777217 in the expected message.
    ASSERT_EQ(truncate(huge.c_str(), eng::AudioEngine::kMaxFileBytes + 1), 0);
    struct Case {
        const char* name;
        std::string path;
        std::string said; // in the log line
    };
    const Case cases[] = {
        {"missing", mMissing, "no such file"},
        {"not audio", mNotAudio, ""},
        {"dir", mDir, "it is a directory"},
        {"named pipe", pipe, "it is a named pipe, not a file"},
        {"huge", huge, "the file is 16777217 bytes, more than the 16 MB a sound may have"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the line count below covers this path alone.
        testsupport::LogCapture captured;
        audio().preloadEffect(c.path);
        EXPECT_FALSE(audio().journal().back().ok) << c.name;
        // A failed play gives id 0, which no playing effect uses.
        EXPECT_EQ(audio().playEffect(c.path), 0u) << c.name;
        EXPECT_FALSE(audio().journal().back().ok) << c.name;
        audio().preloadBackgroundMusic(c.path);
        audio().playBackgroundMusic(c.path, true);
        EXPECT_FALSE(audio().journal().back().ok) << c.name;
        EXPECT_FALSE(audio().isBackgroundMusicPlaying()) << c.name;
        std::string log = captured.text();
        EXPECT_NE(log.find(c.path), std::string::npos) << c.name << ": " << log;
        EXPECT_NE(log.find(c.said), std::string::npos) << c.name << ": " << log;
        // Four calls have failed on this path by now, so a count of one shows that repeats stay
        // quiet.
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << c.name << ": " << log;
    }
    // The good files still play afterwards.
    EXPECT_NE(audio().playEffect(mEffect), 0u);
    audio().playBackgroundMusic(mMusic, true);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
}

// The MP3 decoder printed a line for every damaged frame, dozens per file, in its own words.
TEST_F(AudioEngineTest, a_damaged_mp3_plays_without_the_decoders_chatter)
{
    const char* assets = std::getenv("TESSARIX_ASSETS");
    std::string music;
    if (!assets || !eng::FileUtils::readFile(std::string(assets) + "/sounds/blue_planet_full_loop.mp3", music))
        GTEST_SKIP() << "no generated music to damage";
    // Takes the smaller of the two sizes, so a short file is never padded with zeros.
    music.resize(std::min<std::size_t>(music.size(), 20000));
    // A fixed seed, so each run damages the same bytes in the same way.
    std::uint32_t noise = 12345;
    // The first 2000 bytes stay whole, and after them every seventh byte is overwritten, about
    // 2570 in a full 20000-byte piece.
    for (std::size_t i = 2000; i < music.size(); i += 7) {
        noise = noise * 1103515245u + 12345u;
        music[i] = static_cast<char>(noise >> 16);
    }
    const std::string damaged = write("damaged.mp3", music);
    // The decoder library writes to stderr itself, past the engine's log.
    testsupport::StderrCapture stderrCapture;
    // Whether this succeeds is left open. The loop below waits 400 ms at most and ends sooner if
    // nothing is playing.
    audio().playBackgroundMusic(damaged, false);
    // The dummy device pulls samples in real time; give the decoder frames to stumble over.
    for (int i = 0; i < 40 && audio().isBackgroundMusicPlaying(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    audio().stopBackgroundMusic();
    const std::string log = stderrCapture.text();
    EXPECT_EQ(log.find("mpg123"), std::string::npos) << log;
    EXPECT_EQ(log.find("Illegal Audio-MPEG-Header"), std::string::npos) << log;
    // One line is allowed, for the engine's own report about the file.
    EXPECT_LE(std::count(log.begin(), log.end(), '\n'), 1) << log;
}

// A new track replaces the old one only once it has loaded: the broken file leaves the first track
// loaded and playing, while the good one takes its place.
TEST_F(AudioEngineTest, one_track_at_a_time_and_a_failed_one_changes_nothing)
{
    audio().playBackgroundMusic(mMusic, true);
    testsupport::LogCapture captured;
    audio().preloadBackgroundMusic(mNotAudio);
    captured.stop();
    EXPECT_TRUE(audio().isBackgroundMusicLoaded(mMusic));
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());

    const std::string other = write("other.wav", sineWav(1.0, 330));
    audio().playBackgroundMusic(other, false);
    EXPECT_TRUE(audio().isBackgroundMusicLoaded(other));
    EXPECT_FALSE(audio().isBackgroundMusicLoaded(mMusic));
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_FALSE(audio().journal().back().loop);
}

TEST_F(AudioEngineTest, end_frees_every_sound_and_the_next_call_opens_the_device_again)
{
    audio().preloadEffect(mEffect);
    audio().preloadBackgroundMusic(mMusic);
    audio().end();
    EXPECT_FALSE(audio().isEffectLoaded(mEffect));
    EXPECT_FALSE(audio().isBackgroundMusicLoaded(mMusic));
    // Played without a new preload, so the engine has to reopen the device and load the file by
    // itself.
    EXPECT_NE(audio().playEffect(mEffect), 0u);
    EXPECT_TRUE(audio().isEffectLoaded(mEffect));
    EXPECT_TRUE(audio().hasDevice());
}

// Uses a local engine instead of the fixture, whose SetUp insists on a device. Without one, the
// engine still hands out ids, tracks whether music plays and tells good files from missing ones.
TEST(AudioEngineNoDevice, every_call_works_without_an_audio_device)
{
    const std::string dir = testsupport::scratchDir("audio-no-device");
    ASSERT_TRUE(std::filesystem::is_directory(dir));
    std::string effect = dir + "/no-device.wav";
    std::ofstream(effect, std::ios::binary) << sineWav(0.1, 660);

    eng::AudioEngine::shared().end(); // no other engine may hold the mixer meanwhile
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied because the setenv below may invalidate the pointer from getenv. After that, the
    // pointer serves only to tell whether the variable was set at all.
    std::string saved = before ? before : "";
    // The final 1 forces the change, since an earlier test may have left the dummy driver in
    // place.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        // Lives in its own block, so it is gone before the driver name is put back.
        eng::AudioEngine engine;
        testsupport::LogCapture captured;
        EXPECT_FALSE(engine.hasDevice());
        engine.preloadEffect(effect);
        unsigned id = engine.playEffect(effect, true);
        EXPECT_NE(id, 0u);
        engine.stopEffect(id);
        engine.stopAllEffects();
        engine.setEffectsVolume(0.5f);
        engine.playBackgroundMusic(effect, true);
        EXPECT_TRUE(engine.isBackgroundMusicPlaying());
        engine.pauseBackgroundMusic();
        EXPECT_FALSE(engine.isBackgroundMusicPlaying());
        engine.resumeBackgroundMusic();
        engine.stopBackgroundMusic();
        std::string log = captured.text();
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log; // "runs silent", once
        for (const eng::AudioJournalEntry& entry : engine.journal())
            EXPECT_TRUE(entry.ok) << entry.call;
        // Comes after the log and journal checks, because this failing call would upset the
        // journal check if made earlier.
        EXPECT_EQ(engine.playEffect(dir + "/not-there.wav"), 0u); // still told from a good file
    }
    // A variable that was not set is removed again rather than set to an empty value, so later
    // code sees the environment it started with.
    if (before)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

} // namespace
