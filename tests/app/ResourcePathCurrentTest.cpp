/*
 * Exercises the process-wide current resource set: how ResourcePath::get() picks it on first use
 * and then keeps it, how init() replaces it, and what its two preload calls put in the audio
 * engine and the texture cache. The choice depends on shared state, namely the director's window
 * size, the global display diagonal and mCurrentResourcePath. The tests therefore set the window
 * themselves before asking for a set, and those that go through get() start with chooseFor().
 * Nothing restores this state afterwards, so a new test must not rely on what an earlier one left.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/DisplayGlobals.h"
#include "app/ResourcePath.h"
#include "app/ResourcePath40px.h"
#include "app/ResourcePath60px.h"
#include "app/ResourcePath90px.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/gfx/BMFont.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/TextureCache.h"
#include "support/HiddenGl.h"

namespace {

// Chooses the current set anew for a window and a diagonal, as start-up would.
void chooseFor(eng::Size window, float diagonal)
{
    eng::Director::shared().setWinSize(window);
    TESSARI_GLOBAL_DISPLAY_DIAGONAL = diagonal;
    // Deleting null is harmless, so this also works before the first get(). The pointer must then
    // be cleared, or get() would hand out the freed set. Any set obtained earlier through get()
    // dangles after this call.
    delete ResourcePath::mCurrentResourcePath;
    ResourcePath::mCurrentResourcePath = nullptr;
}

// The sets hold relative paths while the audio engine reports resolved ones, so expected sound
// paths go through the same lookup before comparing.
std::string full(const char* path)
{
    return eng::FileUtils::shared().fullPathForFilename(path);
}

} // namespace

TEST(CurrentResourcePath, is_chosen_once_from_the_director_window_and_the_published_diagonal)
{
    chooseFor(eng::Size(1280, 720), 4.7f);
    const ResourcePath* set = ResourcePath::get();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->tileSize, 90);
    // A 90-pixel set still takes its background from the 60px folder, and a 1280x720 window shares
    // the 1280x800 picture.
    EXPECT_STREQ(set->background, "60px/background_1280x800.png");

    // Later changes of window or diagonal do not replace it.
    eng::Director::shared().setWinSize(eng::Size(480, 320));
    // A fresh choice for 480x320 would give tile size 40, so getting the same pointer back proves
    // the set was kept.
    TESSARI_GLOBAL_DISPLAY_DIAGONAL = 3.5f;
    EXPECT_EQ(ResourcePath::get(), set);
    EXPECT_EQ(ResourcePath::mCurrentResourcePath, set);

    // From here on `set` points to freed memory and must not be read.
    chooseFor(eng::Size(1280, 720), 10.1f);
    EXPECT_EQ(ResourcePath::get()->tileSize, 60);
    chooseFor(eng::Size(1280, 720), -1.0f); // diagonal never learnt
    EXPECT_EQ(ResourcePath::get()->tileSize, 90);
    chooseFor(eng::Size(480, 320), -1.0f);
    EXPECT_EQ(ResourcePath::get()->tileSize, 40);
}

TEST(CurrentResourcePath, init_builds_a_new_set_whatever_exists)
{
    chooseFor(eng::Size(800, 480), 4.0f);
    const ResourcePath* before = ResourcePath::get();
    eng::Director::shared().setWinSize(eng::Size(480, 320));
    ResourcePath::init();
    // The old set is still alive here, so the new one cannot have landed at its address and the
    // pointers can be compared reliably.
    EXPECT_NE(ResourcePath::mCurrentResourcePath, before);
    EXPECT_EQ(ResourcePath::get()->tileSize, 40);
    // init() does not free the set it replaces, so whoever held it must. The new set stays in
    // mCurrentResourcePath for the next chooseFor() to delete.
    delete before;
}

TEST(CurrentResourcePath, sets_built_without_a_size_read_the_director_window)
{
    eng::Director::shared().setWinSize(eng::Size(854, 480));
    EXPECT_STREQ(ResourcePath60px().background, "60px/background_854x480.png");
    EXPECT_EQ(ResourcePath60px().boardClearedParticles, 100);
    eng::Director::shared().setWinSize(eng::Size(1280, 800));
    EXPECT_STREQ(ResourcePath90px().splash, "android_splash/splash_1280x800.png");
    EXPECT_EQ(ResourcePath90px().boardClearedParticles, 200);
    // The window is still 1280x800, yet the 40-pixel set names the same background as on its own
    // 480x320 screens.
    EXPECT_EQ(ResourcePath40px().tileSize, 40);
    EXPECT_STREQ(ResourcePath40px().background, "40px/background1.png");
}

TEST(CurrentResourcePath, preload_sounds_loads_music_and_the_four_game_effects_at_half_volume)
{
    chooseFor(eng::Size(800, 480), 4.0f);
    const ResourcePath* set = ResourcePath::get();
    eng::AudioEngine& audio = eng::AudioEngine::shared();
    audio.clearJournal();
    set->preloadSounds();

    const auto journal = audio.journal();
    // One music track, four effects and two volume calls make 7. The assertion stops the test
    // before the indexing below could run past a shorter journal.
    ASSERT_EQ(journal.size(), 7u);
    EXPECT_EQ(journal[0].call, "preloadBackgroundMusic");
    EXPECT_EQ(journal[0].path, full(set->music));
    const char* const effects[] = {set->soundFigureAccepted, set->soundInvalidTile, set->soundFillingCreated,
                                   set->soundFillingRemoved};
    // Entry 0 is the music, so effect i sits at entry 1 + i, and the array order above is the
    // required loading order.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(journal[1 + i].call, "preloadEffect");
        EXPECT_EQ(journal[1 + i].path, full(effects[i]));
    }
    EXPECT_EQ(journal[5].call, "setEffectsVolume");
    EXPECT_EQ(journal[6].call, "setBackgroundMusicVolume");
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.5f);
    EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), 0.5f);
}

TEST(CurrentResourcePath, preload_puts_the_first_screens_pictures_in_the_texture_cache)
{
    ASSERT_NE(testsupport::hiddenGlSurface(), nullptr);
    // At 4.0 inches these windows select the 90, 60 and 40 pixel sets in turn.
    for (eng::Size window : {eng::Size(1280, 720), eng::Size(800, 480), eng::Size(480, 320)}) {
        SCOPED_TRACE(testing::Message() << window.width << "x" << window.height);
        chooseFor(window, 4.0f);
        const ResourcePath* set = ResourcePath::get();
        eng::TextureCache& cache = eng::TextureCache::shared();
        // Sets share some files: monstro60 is the 90 set's medium font and the 60 set's large one.
        // Without emptying the cache, a page left by the previous round could hide a missing load.
        cache.removeAll();
        set->preload();
        eng::AutoreleasePool::shared().drain(); // the end of the frame frees the throw-away labels

        const char* const pictures[] = {
            set->background,         set->blockElement,   set->blockEmpty,    set->boardFrame,    set->bullet,
            set->fillBorder,         set->markBorder,     set->nextSmall,     set->padlockClose,  set->padlockOpen,
            set->particleFillingEnd, set->particleFinger, set->particleSmall, set->particleWhite, set->pauseDefault,
            set->pauseSelected,      set->triangleUp,     set->walkingLine,
        };
        for (const char* picture : pictures)
            EXPECT_NE(cache.textureForKey(picture), nullptr) << picture;
        // The throw-away labels leave each font's page pictures in the cache.
        for (const char* font : {set->fontSmall, set->fontMedium, set->fontLarge}) {
            // A font file names its pages itself, so they are read from the parsed font and turned
            // into cache keys with pagePath().
            const auto parsed = eng::FontCache::shared().fontForFile(font);
            ASSERT_NE(parsed, nullptr) << font;
            for (const std::string& page : parsed->pages())
                EXPECT_NE(cache.textureForKey(eng::FontCache::pagePath(font, page)), nullptr) << page;
        }
        // Shown once at start-up, so not kept; the tutorial's pages wait for the tutorial.
        for (const char* page : {set->tutorial1, set->tutorial2a, set->tutorial7, set->tutorialT, set->tutorialH,
                                 set->tutorialZ, set->tutorialEdge})
            EXPECT_EQ(cache.textureForKey(page), nullptr) << page;
        EXPECT_EQ(cache.textureForKey(set->splash), nullptr);
        EXPECT_EQ(cache.textureForKey(set->logo), nullptr);
        // preload() covers the sounds too. These are looked up by full path, unlike textures,
        // whose key is the path as the set gives it.
        EXPECT_TRUE(eng::AudioEngine::shared().isBackgroundMusicLoaded(full(set->music)));
        EXPECT_TRUE(eng::AudioEngine::shared().isEffectLoaded(full(set->soundFigureAccepted)));
    }
}
