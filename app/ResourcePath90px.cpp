/*
 * Fills the 90-pixel set, again combining fixed paths with screen pictures picked by window size.
 */
#include "app/ResourcePath90px.h"

#include "engine/director/Director.h"

ResourcePath90px::ResourcePath90px() : ResourcePath90px(eng::Director::shared().winSize()) {}

ResourcePath90px::ResourcePath90px(eng::Size winSize)
{
    tileSize = 90;
    // Border and line keep the 60-pixel set's width of 4; they do not grow with the tile.
    borderWidth = 4;
    lineWidth = 4.0f;
    // These pictures come from the 60px and splash folders even in this set: 1280 × 720 gets
    // 60px/background_1280x800.png.
    chooseScreenPictures(winSize);

    blockElement = "90px/block_element.png";
    blockEmpty = "90px/block_empty.png";
    boardFrame = "90px/board_frame.png";
    bullet = "90px/bullet.png";
    fillBorder = "90px/fill_border.png";
    markBorder = "90px/mark_border.png";
    nextSmall = "90px/next_small.png";
    padlockClose = "90px/padlock_close.png";
    padlockOpen = "90px/padlock_open.png";
    particleFillingEnd = "90px/particle_fillingend.png";
    particleFinger = "90px/particle_finger.png";
    particleSmall = "90px/particle_small.png";
    particleWhite = "90px/particle_white.png";
    pauseDefault = "90px/pause_default.png";
    pauseSelected = "90px/pause_selected.png";
    triangleUp = "90px/triangle_up.png";
    walkingLine = "90px/walking_line.png";
    fontSmall = "fonts_60px/monstro38.fnt";
    fontMedium = "fonts_60px/monstro60.fnt";
    // Only the large font has a file of its own; the two smaller ones are shared with the 60-pixel
    // set.
    fontLarge = "fonts_90px/monstro90.fnt";
}
