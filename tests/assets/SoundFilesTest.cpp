// Every effect decodes with SDL2_mixer, is short and audible; the music is a loop of at least
// 30 s whose two ends meet without a jump.
#include "AssetFiles.h"
#include "app/ResourcePath60px.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>

using assettest::assetPath;

namespace {

class SoundFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Decoding needs an open mixer, not a sound card.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
        Mix_Init(MIX_INIT_MP3);
        Mix_QuerySpec(&mRate, &mFormat, &mChannels);
    }
    void TearDown() override
    {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Seconds of audio in a chunk decoded to the mixer's format.
    double seconds(const Mix_Chunk* c) const
    {
        int bytesPerSample = SDL_AUDIO_BITSIZE(mFormat) / 8;
        return static_cast<double>(c->alen) / (bytesPerSample * mChannels * mRate);
    }
    // Peak level of a stretch of 16-bit frames, 0..1.
    float peak(const Mix_Chunk* c, size_t fromFrame, size_t frames) const
    {
        const int16_t* s = reinterpret_cast<const int16_t*>(c->abuf);
        float top = 0;
        for (size_t i = fromFrame * mChannels; i < (fromFrame + frames) * mChannels; ++i)
            top = std::max(top, std::fabs(s[i] / 32768.0f));
        return top;
    }

    int mRate = 0;
    int mChannels = 0;
    Uint16 mFormat = 0;
};

} // namespace

TEST_F(SoundFiles, every_effect_decodes_short_and_audible)
{
    ASSERT_EQ(mFormat, AUDIO_S16SYS);
    ResourcePath60px set({800, 480});
    for (const char* rel :
         {set.soundFigureAccepted, set.soundInvalidTile, set.soundFillingCreated, set.soundFillingRemoved,
          set.soundMenuClick, set.soundBoardCleared, set.soundSoftLose, set.soundSuccess, set.soundStinger}) {
        Mix_Chunk* c = Mix_LoadWAV(assetPath(rel).c_str());
        ASSERT_NE(c, nullptr) << rel << ": " << Mix_GetError();
        EXPECT_GT(seconds(c), 0.02) << rel;
        EXPECT_LT(seconds(c), 3.0) << rel << ": effects stay short";
        size_t frames = c->alen / (2 * mChannels);
        EXPECT_GT(peak(c, 0, frames), 0.3f) << rel << ": too quiet to hear";
        EXPECT_LT(peak(c, frames - frames / 50 - 1, frames / 50), 0.05f) << rel << ": ends abruptly";
        Mix_FreeChunk(c);
    }
}

TEST_F(SoundFiles, music_is_a_seamless_loop_of_at_least_30_seconds)
{
    ResourcePath60px set({800, 480});
    Mix_Music* music = Mix_LoadMUS(assetPath(set.music).c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    EXPECT_GE(Mix_MusicDuration(music), 30.0);
    Mix_FreeMusic(music);

    // Decoded whole, the last frames lead back into the first without a jump: no click when
    // the player starts the loop again.
    Mix_Chunk* c = Mix_LoadWAV(assetPath(set.music).c_str());
    ASSERT_NE(c, nullptr) << Mix_GetError();
    EXPECT_GE(seconds(c), 30.0);
    size_t frames = c->alen / (2 * mChannels);
    size_t edge = mRate / 2000; // half a millisecond
    EXPECT_LT(peak(c, 0, edge), 0.06f) << "the loop starts with a jump";
    EXPECT_LT(peak(c, frames - edge, edge), 0.06f) << "the loop ends with a jump";
    EXPECT_GT(peak(c, frames / 3, mRate), 0.1f) << "the music is silent";
    Mix_FreeChunk(c);
}
