#include "platform/web/WebDump.h"

#include "board/Board.h"
#include "driver/RunningGame.h"
#include "driver/StageInspector.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/gfx/Renderer.h"
#include "engine/menus/MenuItem.h"
#include "engine/nodes/LabelBitmap.h"
#include "engine/nodes/Scene.h"
#include "filling/Filling.h"
#include "game/GameScene.h"
#include "game/ScoreBoard.h"
#include "views/NumberTickerLabel.h"

#include <nlohmann/json.hpp>

namespace web {
namespace {

using Json = nlohmann::json;

Json textOf(const eng::LabelBitmap* label)
{
    return label ? Json(label->string()) : Json(nullptr);
}

// Rows of one character per tile, row 0 first.
template <class CellChar>
Json rows(const Board& board, CellChar cellChar)
{
    Json out = Json::array();
    for (int y = 0; y < board.mHeight; ++y) {
        std::string row;
        for (int x = 0; x < board.mWidth; ++x)
            row += cellChar(x, y);
        out.push_back(row);
    }
    return out;
}

Json boardOf(const Board& board)
{
    return {{"width", board.mWidth},
            {"height", board.mHeight},
            {"tileSize", board.mTileSize},
            {"playableCount", board.mPlayableCount},
            {"coveredCount", board.mCoveredCount},
            {"tileStates", rows(board,
                                [&](int x, int y) {
                                    const TILE_STATE s = board.mTileStates[x][y];
                                    return s == TILE_NONE ? 'o' : s == TILE_BLOCK ? 'X' : '.';
                                })},
            {"covered", rows(board, [&](int x, int y) { return board.mCovered[x][y] ? '#' : '.'; })}};
}

Json fillingsOf(const Filling& filling)
{
    Json out = Json::array();
    for (const FillBlockBox& box : filling.mFillings)
        out.push_back({{"left", box.left},
                       {"top", box.top},
                       {"right", box.right},
                       {"bottom", box.bottom},
                       {"growing", box.growing},
                       {"flashing", box.flashing}});
    return out;
}

Json offsetsOf(const Board& board)
{
    return {{"x", board.mOffsetX},
            {"y", board.mOffsetY},
            {"maxOffsetX", board.mMaxOffsetX},
            {"minOffsetY", board.mMinOffsetY},
            {"maxOffsetY", board.mMaxOffsetY},
            {"canScrollX", board.mCanScrollX},
            {"canScrollY", board.mCanScrollY}};
}

Json engineFields(const ViewFacts& view)
{
    eng::Director& director = eng::Director::shared();
    driver::StageInspector stage(director.runningScene());
    Json labels = Json::array();
    for (const auto& label : stage.labels())
        labels.push_back({{"text", label.text}, {"x", label.position.x}, {"y", label.position.y}});
    Json items = Json::array();
    for (const auto& item : stage.menuItems())
        items.push_back({{"text", item.text},
                         {"enabled", item.enabled},
                         {"tag", item.item->tag()},
                         {"x", item.position.x},
                         {"y", item.position.y}});
    Json audio = Json::array();
    for (const eng::AudioJournalEntry& entry : eng::AudioEngine::shared().journal())
        audio.push_back({{"sequence", entry.sequence},
                         {"call", entry.call},
                         {"path", entry.path},
                         {"loop", entry.loop},
                         {"volume", entry.volume},
                         {"id", entry.id},
                         {"ok", entry.ok}});
    const std::string scene = stage.screenName();
    return {{"scene", scene.empty() ? Json(nullptr) : Json(scene)},
            {"labels", labels},
            {"menuItems", items},
            {"audio", audio},
            {"frame", view.frames},
            {"background", view.background},
            {"ended", director.hasEnded()},
            {"inTransition", director.isInTransition()},
            {"drawCalls", director.renderer() ? director.renderer()->drawCallsLastFrame() : 0},
            {"view",
             {{"pixelWidth", view.pixelWidth},
              {"pixelHeight", view.pixelHeight},
              {"cssWidth", view.cssWidth},
              {"cssHeight", view.cssHeight},
              {"contentScale", director.contentScaleFactor()},
              {"diagonal", view.diagonalInches}}}};
}

} // namespace

std::string WebDump::build(const ViewFacts& view)
{
    Json dump = engineFields(view);
    const GameScene* game = driver::RunningGame::layer();
    dump["board"] = game && game->mBoard ? boardOf(*game->mBoard) : Json(nullptr);
    dump["fillings"] = game && game->mFilling ? fillingsOf(*game->mFilling) : Json(nullptr);
    dump["offsets"] = game && game->mBoard ? offsetsOf(*game->mBoard) : Json(nullptr);
    if (game && game->mScoreBoard) {
        const ScoreBoard& score = *game->mScoreBoard;
        dump["scoreBoard"] = {{"score", textOf(score.mScoreLabel)},
                              {"coverage", textOf(score.mCoverageLabel)},
                              {"timer", textOf(score.mTimerLabel)},
                              {"multiplier", textOf(score.mMultiplierLabel)},
                              {"bestScore", textOf(score.mBestScoreLabel)}};
    } else {
        dump["scoreBoard"] = nullptr;
    }
    dump["gameScene"] = game ? Json{{"fingerDown", game->mTracker.mFingerDown},
                                    {"panning", game->mIsPanning},
                                    {"tipShowing", game->mTipShowing},
                                    {"pauseOverlay", game->childByTag(GameScene::PAUSE_MENU_TAG) != nullptr}}
                             : Json(nullptr);
    return dump.dump();
}

std::string WebDump::tileCentre(const ViewFacts& view, int column, int row)
{
    const GameScene* game = driver::RunningGame::layer();
    if (!game || view.pixelWidth <= 0 || view.pixelHeight <= 0)
        return "null";
    // GL points to drawable pixels (origin bottom-left), then to the canvas's CSS pixels.
    const eng::Point gl = driver::RunningGame::tileCentre(*game, column, row);
    const eng::Point ui = eng::Director::shared().convertToUI(gl);
    const double x = ui.x * view.cssWidth / view.pixelWidth;
    const double y = ui.y * view.cssHeight / view.pixelHeight;
    return Json::array({x, y}).dump();
}

} // namespace web
