/*
 * Chooses one of three resource sets from the window size and display diagonal, and loads its
 * files into the engine's caches. The base constructor fills in what the sets share, and
 * chooseScreenPictures() what follows from the window; tiles and fonts are left to the subclasses.
 * The current set hangs on one static pointer: get() fills it on first use, and chooseAgain()
 * replaces it after a resize, but only if the new choice differs. Callers should therefore fetch
 * the set through get() each time.
 */
#include "app/ResourcePath.h"

#include "app/DisplayGlobals.h"
#include "app/ResourcePath40px.h"
#include "app/ResourcePath60px.h"
#include "app/ResourcePath90px.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/gfx/TextureCache.h"
#include "engine/nodes/LabelBitmap.h"

#include <cstring>
#include <typeinfo>

// Owns the current set through a raw pointer. It is null until the first choice, and chooseAgain()
// is where a replaced set is deleted.
ResourcePath* ResourcePath::mCurrentResourcePath = nullptr;

// Runs before the subclass constructor, so a subclass can still overwrite any of these values. The
// kind of pointer is read once, and the set keeps the matching pages for as long as it lives.
ResourcePath::ResourcePath()
{
    // Tutorial pictures and sounds are the same in every set. The pages that speak of fingers
    // have a mouse's version, for a game played with one.
    const bool mouse = eng::Director::shared().pointerIsMouse();
    tutorial1 = mouse ? "tutorials/tutorial_1_mouse.jpg" : "tutorials/tutorial_1.jpg";
    tutorial2a = "tutorials/tutorial_2a.jpg";
    tutorial2b = mouse ? "tutorials/tutorial_2b_mouse.jpg" : "tutorials/tutorial_2b.jpg";
    tutorial3 = "tutorials/tutorial_3.jpg";
    tutorial4 = "tutorials/tutorial_4.jpg";
    tutorial5 = "tutorials/tutorial_5.jpg";
    tutorial6 = "tutorials/tutorial_6.jpg";
    tutorial7 = mouse ? "tutorials/tutorial_7_mouse.jpg" : "tutorials/tutorial_7.jpg";
    tutorialEdge = "tutorials/tutorial_edge.png";
    tutorialT = "tutorials/tutorial_t.jpg";
    tutorialZ = "tutorials/tutorial_z.jpg";
    tutorialH = "tutorials/tutorial_h.jpg";
    fillExplosionParticles = 50;
    music = "sounds/blue_planet_full_loop.mp3";
    soundFigureAccepted = "sounds/success_light_01.wav";
    soundInvalidTile = "sounds/bipbop02.wav";
    soundFillingCreated = "sounds/success_playful_23.wav";
    soundFillingRemoved = "sounds/success_playful_27.wav";
    soundMenuClick = "sounds/smooth_button_click11.wav";
    soundBoardCleared = "sounds/success_sound_exploding_glass_02.wav";
    soundSoftLose = "sounds/soft_lose_01.wav";
    soundSuccess = "sounds/success_playful_29.wav";
    soundStinger = "sounds/orchestral_transition_stinger_03.wav";
}

void ResourcePath::chooseScreenPictures(eng::Size winSize)
{
    const float w = winSize.width;
    const float h = winSize.height;
    // Both bounds are strict and both must be passed: 1280 × 720 gets 200 particles, while 854 ×
    // 480 gets 100 because its height is not above 480.
    boardClearedParticles = (w > 800.0f && h > 480.0f) ? 200 : 100;

    // The width must match exactly; the height is only a bound. Anything else gets the largest
    // pictures, which the background sprite scales down to the window.
    struct Screen {
        float width;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        bool (*heightFits)(float);
        const char* background;
        const char* splash;
        const char* logo;
    };
    static const Screen screens[] = {
        {480.0f, [](float hh) { return hh == 320.0f; }, "60px/background_480x320.png",
         "android_splash/splash_480x320.png", "60px/logo_320.png"},
        {800.0f, [](float hh) { return hh <= 480.0f; }, "60px/background_800x480.png",
         "android_splash/splash_800x480.png", "60px/logo_480.png"},
        {854.0f, [](float hh) { return hh <= 480.0f; }, "60px/background_854x480.png",
         "android_splash/splash_854x480.png", "60px/logo_480.png"},
        {1024.0f, [](float hh) { return hh <= 768.0f; }, "60px/background_1024x768.png",
         "android_splash/splash_1024x768.png", "60px/logo_768.png"},
        {1280.0f, [](float hh) { return hh <= 800.0f; }, "60px/background_1280x800.png",
         "android_splash/splash_1280x800.png", "60px/logo_768.png"},
    };
    // The largest pictures are set first and stay unless a row fits in both width and height. A
    // 1280 × 720 window takes the 1280 × 800 row; 1280 × 1024 matches that width but is too high,
    // so it keeps these.
    background = "60px/background_2048x1536.png";
    splash = "android_splash/splash_2048x1536.png";
    logo = "60px/logo_1536.png";
    for (const Screen& screen : screens) {
        if (screen.width == w) {
            if (screen.heightFits(h)) {
                background = screen.background;
                splash = screen.splash;
                logo = screen.logo;
            }
            // Each width occurs once in the table, so after a match no later row can fit, even
            // when the height was refused.
            break;
        }
    }
}

// At 1280 × 720 a 5-inch display gets the 90-pixel set and a 10-inch one the 60-pixel set. An
// unknown diagonal is -1.0, which is under 6.5, so a wide window then counts as a small display. A
// width of exactly 1200 is not wide enough.
ResourcePath* ResourcePath::create(eng::Size winSize, float diagonalInches)
{
    const float w = winSize.width;
    const float h = winSize.height;
    if (w > 1200.0f && diagonalInches < 6.5f)
        return new ResourcePath90px(winSize);
    if (w == 480.0f && h == 320.0f)
        return new ResourcePath40px(winSize);
    return new ResourcePath60px(winSize);
}

ResourcePath* ResourcePath::get()
{
    if (!mCurrentResourcePath)
        init();
    return mCurrentResourcePath;
}

// Expects that no set is current: the pointer is simply stored over, whereas chooseAgain() frees
// the old set.
void ResourcePath::init()
{
    mCurrentResourcePath = create(eng::Director::shared().winSize(), TESSARI_GLOBAL_DISPLAY_DIAGONAL);
}

// Builds a complete candidate and compares it with the current set. On a 5-inch display, going
// from 1280 × 720 to 1280 × 800 changes nothing and returns false; going to 1024 × 768 changes the
// class to the 60-pixel set and returns true.
bool ResourcePath::chooseAgain()
{
    ResourcePath* now = create(eng::Director::shared().winSize(), TESSARI_GLOBAL_DISPLAY_DIAGONAL);
    const ResourcePath* was = mCurrentResourcePath;
    // Compares the text, since equal literals in different source files need not share an address.
    // Neither path may be null, so every set must name a background, splash and logo.
    const auto samePath = [](const char* a, const char* b) { return std::strcmp(a, b) == 0; };
    // The sets differ in their tiles and fonts (by class) and in the pictures picked for the window.
    const bool same = was && typeid(*was) == typeid(*now) && samePath(was->background, now->background) &&
                      samePath(was->splash, now->splash) && samePath(was->logo, now->logo) &&
                      was->boardClearedParticles == now->boardClearedParticles;
    if (same) {
        delete now;
        return false;
    }
    // Without an earlier set this deletes null, which does nothing, and the first choice is
    // reported as a change.
    delete was;
    mCurrentResourcePath = now;
    return true;
}

// The list is kept by hand: a path member added to the class must be added here too, or a host
// that fetches assets will not learn of it. Members a set leaves unset come out as null.
std::vector<const char*> ResourcePath::paths() const
{
    return {
        background,
        blockElement,
        blockEmpty,
        boardFrame,
        bullet,
        fillBorder,
        markBorder,
        nextSmall,
        padlockClose,
        padlockOpen,
        particleFillingEnd,
        particleFinger,
        particleSmall,
        particleWhite,
        pauseDefault,
        pauseSelected,
        triangleUp,
        tutorial1,
        tutorial2a,
        tutorial2b,
        tutorial3,
        tutorial4,
        tutorial5,
        tutorial6,
        tutorial7,
        tutorialT,
        tutorialZ,
        tutorialH,
        tutorialEdge,
        walkingLine,
        fontSmall,
        fontMedium,
        fontLarge,
        splash,
        logo,
        music,
        soundFigureAccepted,
        soundInvalidTile,
        soundFillingCreated,
        soundFillingRemoved,
        soundMenuClick,
        soundBoardCleared,
        soundSoftLose,
        soundSuccess,
        soundStinger,
    };
}

void ResourcePath::preload() const
{
    preloadTexturesAndFonts();
    preloadSounds();
}

void ResourcePath::preloadTexturesAndFonts() const
{
    // A throw-away label loads its font file and page texture into the engine's caches.
    for (const char* font : {fontSmall, fontMedium, fontLarge})
        eng::LabelBitmap::create("AAA", font);

    // The splash and the logo are shown once and are not kept. The tutorial's pages (eleven
    // full-screen pictures) are loaded when the tutorial opens, not held from the start.
    const char* const pictures[] = {
        background,   blockElement,  blockEmpty,  boardFrame,         bullet,         fillBorder,    markBorder,
        nextSmall,    padlockClose,  padlockOpen, particleFillingEnd, particleFinger, particleSmall, particleWhite,
        pauseDefault, pauseSelected, triangleUp,  walkingLine,
    };
    // Pictures go in by their relative path, unlike the sounds, which are resolved to full paths
    // first.
    eng::TextureCache& cache = eng::TextureCache::shared();
    for (const char* picture : pictures)
        cache.addImage(picture);
}

void ResourcePath::preloadSounds() const
{
    eng::FileUtils& files = eng::FileUtils::shared();
    eng::AudioEngine& audio = eng::AudioEngine::shared();
    // GameContainer resolves the music's path in the same way before playing it, so preloading and
    // playing name the same file.
    audio.preloadBackgroundMusic(files.fullPathForFilename(music));
    // The other effects are rare enough to load on their first play.
    for (const char* effect : {soundFigureAccepted, soundInvalidTile, soundFillingCreated, soundFillingRemoved})
        audio.preloadEffect(files.fullPathForFilename(effect));
    // Both volumes are set to half here, on the shared engine, so they take effect only once
    // preloadSounds() has run.
    audio.setEffectsVolume(0.5f);
    audio.setBackgroundMusicVolume(0.5f);
}
