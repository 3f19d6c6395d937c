/*
 * Fills the 40-pixel set with fixed values, whatever window size is passed.
 */
#include "app/ResourcePath40px.h"

// The empty size only selects the other constructor, which ignores it.
ResourcePath40px::ResourcePath40px() : ResourcePath40px(eng::Size()) {}

ResourcePath40px::ResourcePath40px(eng::Size)
{
    tileSize = 40;
    borderWidth = 3;
    lineWidth = 3.0f;
    // Screen pictures are set directly because chooseScreenPictures would give the 60px background
    // and logo. The splash and the 100 particles equal what it picks for 480 × 320.
    background = "40px/background1.png";
    splash = "android_splash/splash_480x320.png";
    logo = "40px/logo.png";
    boardClearedParticles = 100;

    blockElement = "40px/block_element.png";
    blockEmpty = "40px/block_empty.png";
    boardFrame = "40px/board_frame.png";
    bullet = "40px/bullet.png";
    fillBorder = "40px/fill_border.png";
    markBorder = "40px/mark_border.png";
    nextSmall = "40px/next_small.png";
    padlockClose = "40px/padlock_close.png";
    padlockOpen = "40px/padlock_open.png";
    particleFillingEnd = "40px/particle_fillingend.png";
    particleFinger = "40px/particle_finger.png";
    particleSmall = "40px/particle_small.png";
    particleWhite = "40px/particle_white.png";
    pauseDefault = "40px/pause_default.png";
    pauseSelected = "40px/pause_selected.png";
    triangleUp = "40px/triangle_up.png";
    walkingLine = "40px/walking_line.png";
    fontSmall = "fonts_40px/monstro14.fnt";
    fontMedium = "fonts_40px/monstro24.fnt";
    // The large font comes from the 60-pixel folder and is the same file as that set's medium
    // font.
    fontLarge = "fonts_60px/monstro38.fnt";
}
