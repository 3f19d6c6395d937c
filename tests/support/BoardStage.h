#pragma once

// The board's part of the game scene, for scenario tests and benchmarks until the game scene
// itself is on stage: the current level's board, its background and scrolled layers, the
// filling, the line layer and the pan arrows, built and wired in the game's order; a removal is
// answered as the game answers it for the board (cells covered, sprites refreshed, labels kept a
// moment and faded).

#include "app/GameContainer.h"
#include "app/ResourcePath.h"
#include "board/Board.h"
#include "board/ScreenPanDirs.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/LabelBitmap.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/SpriteBatch.h"
#include "figures/FingerTracker.h"
#include "filling/Filling.h"
#include "filling/IOnFillingCallback.h"
#include "levels/LevelsLoader.h"
#include "support/PlaceFigure.h"
#include "views/NumberTickerLabel.h"

#include <initializer_list>
#include <utility>

namespace testsupport {

// The board's part of the game scene: background, scrolled board layers, the line layer and the
// pan arrows, in the game's order; the removal answered as the game does for the board.
class BoardStage : public eng::Layer, public IOnFillingCallback {
public:
    static BoardStage* sStage; // the last one built

    bool init() override
    {
        if (!eng::Layer::init())
            return false;
        const ResourcePath* resources = ResourcePath::get();
        mBoard = Board::boardNode();
        addChild(mBoard);
        GameContainer::singleton()->currentLevel->loadMap(mBoard);

        mScrollNode = eng::Node::create();
        mBoardLayer = eng::Node::create();
        mBackgroundLayer = eng::Node::create();
        mBlockBatch = eng::SpriteBatch::create(resources->blockElement);
        mMarkBatch = eng::SpriteBatch::create(resources->markBorder);
        mLineLayer = eng::Node::create();
        mFilling = Filling::fillingNode();
        mPanDirs = ScreenPanDirs::screenPanNode();
        if (!mBlockBatch || !mMarkBatch || !mFilling || !mPanDirs)
            return false;
        addChild(mBackgroundLayer);
        addChild(mScrollNode);
        for (eng::Node* node : {mBoardLayer, static_cast<eng::Node*>(mMarkBatch), static_cast<eng::Node*>(mBlockBatch),
                                static_cast<eng::Node*>(mFilling)})
            mScrollNode->addChild(node);
        addChild(mLineLayer);
        addChild(mPanDirs);

        mBoard->initialize(mBlockBatch, mMarkBatch, mFilling);
        if (!mFilling->initialize(mBoard, mLineLayer, this) ||
            !mBoard->createBoardAndBackground(mBackgroundLayer, mBoardLayer))
            return false;
        mScrollNode->setPosition(mBoard->mOffsetX, mBoard->mOffsetY);
        sStage = this;
        return true;
    }

    void onFilledBlockCreated(FillBlockBox const&) override {}
    void onFilledBlockRemoved(FillBlockBox& fill, bool& removedAll) override
    {
        mBoard->removeBlocksAfterFilling(fill);
        mBoard->updateBoardScene();
        removedAll = false;
        // The score labels stay a moment where the filling was, then fade.
        for (eng::LabelBitmap* label : {static_cast<eng::LabelBitmap*>(fill.pointsLabel), fill.multiplierLabel}) {
            if (!label)
                continue;
            mFilling->addChild(label);
            label->runAction(eng::Sequence::create(
                {eng::DelayTime::create(1.0f), eng::FadeOut::create(0.5f), eng::RemoveSelf::create()}));
        }
    }
    void onRemoveAllFragments() override { mBoard->removeAllFragments(); }

    // An accepted figure on the given cells, then the scan and the refresh, as after a trace.
    void placeFigure(std::initializer_list<std::pair<int, int>> cells, eng::RgbColor color)
    {
        testsupport::placeFigure(*mBoard, cells, color);
        mFilling->checkFilling();
        mBoard->updateBoardScene();
    }

    Board* mBoard = nullptr;
    Filling* mFilling = nullptr;
    eng::Node* mScrollNode = nullptr;
    eng::Node* mBoardLayer = nullptr;
    eng::Node* mBackgroundLayer = nullptr;
    eng::SpriteBatch* mBlockBatch = nullptr;
    eng::SpriteBatch* mMarkBatch = nullptr;
    eng::Node* mLineLayer = nullptr;
    ScreenPanDirs* mPanDirs = nullptr;
};
inline BoardStage* BoardStage::sStage = nullptr;

} // namespace testsupport
