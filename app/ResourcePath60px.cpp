/*
 * Fills the 60-pixel set, taking its screen pictures from the window size and everything else from
 * fixed paths.
 */
#include "app/ResourcePath60px.h"

#include "engine/director/Director.h"

// Reads the window at construction, so the director must already have its size.
ResourcePath60px::ResourcePath60px() : ResourcePath60px(eng::Director::shared().winSize()) {}

ResourcePath60px::ResourcePath60px(eng::Size winSize)
{
    tileSize = 60;
    borderWidth = 4;
    lineWidth = 4.0f;
    // Sets background, splash, logo and the board-cleared particle count; without this call they
    // would stay null and zero.
    chooseScreenPictures(winSize);

    blockElement = "60px/block_element60.png";
    blockEmpty = "60px/block_empty60.png";
    boardFrame = "60px/board_frame60.png";
    bullet = "60px/bullet.png";
    fillBorder = "60px/fill_border60.png";
    markBorder = "60px/mark_border60.png";
    nextSmall = "60px/next_small.png";
    padlockClose = "60px/padlock_close.png";
    padlockOpen = "60px/padlock_open.png";
    particleFillingEnd = "60px/particle_fillingend.png";
    particleFinger = "60px/particle_finger.png";
    particleSmall = "60px/particle_small.png";
    particleWhite = "60px/particle_white.png";
    pauseDefault = "60px/pause_default.png";
    pauseSelected = "60px/pause_selected.png";
    triangleUp = "60px/triangle_up.png";
    walkingLine = "60px/walking_line.png";
    fontSmall = "fonts_60px/monstro20.fnt";
    // The medium and large fonts here serve as small and medium in the 90-pixel set.
    fontMedium = "fonts_60px/monstro38.fnt";
    fontLarge = "fonts_60px/monstro60.fnt";
}
