/*
 * Turns the live board, its fillings, the walking line, the scroll offsets and the pan arrows into
 * JSON, one named field for each. The fields are callbacks that hold no pointers: each searches
 * the running scene when it is called, then hands the node it found to a builder that only reads
 * it. A field whose node is not on stage yields JSON null, so a dump can be taken on any screen.
 * The builders replace missing labels, sprites and nodes with neutral values instead of failing.
 */
#include "inspect/BoardDumpFields.h"

#include "board/Board.h"
#include "board/ScreenPanDirs.h"
#include "engine/director/Director.h"
#include "engine/nodes/LabelBitmap.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatch.h"
#include "engine/particles/ParticleSystem.h"
#include "filling/Filling.h"
#include "views/NumberTickerLabel.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace inspect {
namespace {

// The first node of type T in the running scene, parents before children.
template <class T>
T* findOnStage(eng::Node* node)
{
    // A null start, as when there is no scene to search, counts as nothing found.
    if (!node)
        return nullptr;
    if (auto* found = dynamic_cast<T*>(node))
        return found;
    // Depth first: one child's whole subtree is searched before its next sibling, so of two
    // matching nodes the one in the earlier branch wins, even if it lies deeper.
    for (eng::Node* child : node->children())
        if (T* found = findOnStage<T>(child))
            return found;
    return nullptr;
}

template <class T>
T* findOnStage()
{
    return findOnStage<T>(eng::Director::shared().runningScene());
}

nlohmann::json colorJson(const eng::RgbColor& color)
{
    // A plain array in the order red, green, blue, so pure red reads [255, 0, 0].
    return nlohmann::json::array({color.r, color.g, color.b});
}

// One string per row, a character per column.
template <class CellChar>
nlohmann::json rowStrings(const Board& board, CellChar cellChar)
{
    // Made an array explicitly, because a default JSON value is null and a board without rows
    // would then dump as null instead of [].
    nlohmann::json rows = nlohmann::json::array();
    // The board's grids are indexed [x][y], but the strings read the other way round: the tile at
    // x 3, y 1 is character 3 of string 1.
    for (int y = 0; y < board.mHeight; ++y) {
        std::string row;
        for (int x = 0; x < board.mWidth; ++x)
            row += cellChar(x, y);
        rows.push_back(row);
    }
    return rows;
}

nlohmann::json boardJson(const Board& board)
{
    nlohmann::json cells = nlohmann::json::array();
    // Keyed by id, so a block spread over several tiles is listed once, and the list comes out in
    // ascending id order. The pointers are borrowed from the board and used only within this call.
    std::map<int, const TileBlock*> blocks;
    for (int x = 0; x < board.mWidth; ++x) {
        for (int y = 0; y < board.mHeight; ++y) {
            const TileBlock* block = board.mBlocks[x][y].get();
            const bool sprite = board.mBlockSprites[x][y] != nullptr;
            // A cell with no state, cover, sprite or block is left out, so coordinates absent from
            // the list mean an empty cell. One that has just a leftover sprite is still listed,
            // which makes such mismatches visible.
            if (board.mTileStates[x][y] == TILE_NONE && !board.mCovered[x][y] && !sprite && !block)
                continue;
            if (block)
                blocks[block->mId] = block;
            // A cell without a block has blockId -1 and a null color.
            cells.push_back({{"x", x},
                             {"y", y},
                             {"state", static_cast<int>(board.mTileStates[x][y])},
                             {"blockId", block ? block->mId : -1},
                             {"color", block ? colorJson(block->mColor) : nlohmann::json(nullptr)},
                             {"covered", static_cast<bool>(board.mCovered[x][y])},
                             {"sprite", sprite}});
        }
    }
    // Holds just the blocks that some cell still points to, since the map was filled during the
    // walk over the cells.
    nlohmann::json blockList = nlohmann::json::array();
    for (const auto& entry : blocks) {
        const TileBlock& block = *entry.second;
        blockList.push_back({{"id", block.mId},
                             {"initialBlocks", block.mInitialBlocks},
                             {"blocksCount", block.mBlocksCount},
                             {"fragment", block.fragment()},
                             {"age", block.mAge},
                             {"lastLinePass", block.mLastLinePass},
                             {"appearing", block.mAppearing},
                             {"appearedTiles", block.mAppearedTiles},
                             {"baseColor", colorJson(block.mBaseColor)},
                             {"color", colorJson(block.mColor)},
                             {"paleColor", colorJson(block.mPaleColor)}});
    }
    return {{"width", board.mWidth},
            {"height", board.mHeight},
            {"tileSize", board.mTileSize},
            {"playableCount", board.mPlayableCount},
            {"coveredCount", board.mCoveredCount},
            {"tileStates", rowStrings(board,
                                      [&](int x, int y) {
                                          // Every state other than block and free shares the
                                          // letter 'o', TILE_NONE included. Where the exact state
                                          // matters, the cell list has it as a number.
                                          const TILE_STATE state = board.mTileStates[x][y];
                                          return state == TILE_BLOCK ? 'X' : state == TILE_FREE ? '.' : 'o';
                                      })},
            {"covered", rowStrings(board, [&](int x, int y) { return board.mCovered[x][y] ? '#' : '.'; })},
            {"sprites", rowStrings(board, [&](int x, int y) { return board.mBlockSprites[x][y] ? '#' : '.'; })},
            {"cells", cells},
            {"blocks", blockList},
            {"borderPieces", board.mMarkBatch ? board.mMarkBatch->childrenCount() : 0}};
}

std::string labelText(const eng::LabelBitmap* label)
{
    // A missing label and an empty one both give "".
    return label ? label->string() : std::string();
}

nlohmann::json fillingsJson(const Filling& filling)
{
    // Keeps the order of mFillings; with no fillings the result is [], which differs from the null
    // of a stage without a Filling.
    nlohmann::json list = nlohmann::json::array();
    for (const FillBlockBox& fill : filling.mFillings)
        list.push_back({{"id", fill.id},
                        {"left", fill.left},
                        {"top", fill.top},
                        {"right", fill.right},
                        {"bottom", fill.bottom},
                        {"width", fill.width},
                        {"height", fill.height},
                        {"area", fill.area},
                        {"targetHeight", fill.targetHeight},
                        {"currentHeight", fill.currentHeight},
                        {"growDuration", fill.growDuration},
                        {"growElapsed", fill.growElapsed},
                        {"growing", fill.growing},
                        {"lastLinePass", fill.lastLinePass},
                        {"flashing", fill.flashing},
                        {"flashElapsed", fill.flashElapsed},
                        {"replacement", fill.replacement},
                        {"points", fill.points},
                        {"multiplier", fill.multiplier},
                        {"labelX", fill.labelX},
                        {"labelY", fill.labelY},
                        {"pointsText", labelText(fill.pointsLabel)},
                        {"multiplierText", labelText(fill.multiplierLabel)}});
    return list;
}

nlohmann::json walkingLineJson(const Filling& filling)
{
    const Board* board = filling.mBoard;
    // The first sprite's opacity stands for the whole line. The emptiness check must come first,
    // as front() on an empty vector is undefined.
    const int opacity = filling.mLineSprites.empty() ? 0 : filling.mLineSprites.front()->opacity();
    // The line's own x and its node's x are reported separately, so a dump shows when the two
    // differ. A 0 in startX, endX, nodeX or particleRate can also mean that the board, node or
    // particle system is absent.
    return {{"x", filling.mLineX},
            {"pass", filling.mLinePass},
            {"fading", filling.mLineFading},
            {"lastAgedColumn", filling.mLastAgedColumn},
            {"speed", filling.mWalkSpeed},
            {"startX", board ? board->mLineStartX : 0.0f},
            {"endX", board ? board->mLineEndX : 0.0f},
            {"nodeX", filling.mLineNode ? filling.mLineNode->position().x : 0.0f},
            {"opacity", opacity},
            {"particleRate", filling.mLineParticles ? filling.mLineParticles->emissionRate() : 0.0f},
            {"paused", filling.mPaused}};
}

nlohmann::json offsetsJson(const Board& board)
{
    return {{"x", board.mOffsetX},
            {"y", board.mOffsetY},
            {"maxOffsetX", board.mMaxOffsetX},
            {"scrollExtentX", board.mScrollExtentX},
            {"minOffsetY", board.mMinOffsetY},
            {"maxOffsetY", board.mMaxOffsetY},
            {"canScrollX", board.mCanScrollX},
            {"canScrollY", board.mCanScrollY},
            {"scale", board.mScale}};
}

bool shown(const eng::Node* arrow)
{
    // An arrow that was never made reads the same as a hidden one: false.
    return arrow && arrow->isVisible();
}

} // namespace

DumpFields BoardDumpFields::fields()
{
    DumpFields fields;
    // Nothing is captured and the board is looked up on each call, so the field stays usable after
    // a scene change and reports whichever board is on stage then.
    fields.push_back({"board", []() -> nlohmann::json {
                          const Board* board = findOnStage<Board>();
                          return board ? boardJson(*board) : nlohmann::json(nullptr);
                      }});
    fields.push_back({"fillings", []() -> nlohmann::json {
                          const Filling* filling = findOnStage<Filling>();
                          return filling ? fillingsJson(*filling) : nlohmann::json(nullptr);
                      }});
    fields.push_back({"walkingLine", []() -> nlohmann::json {
                          // Looked up separately from the "fillings" field, but by the same
                          // search, so on an unchanged stage both describe the same Filling.
                          const Filling* filling = findOnStage<Filling>();
                          return filling ? walkingLineJson(*filling) : nlohmann::json(nullptr);
                      }});
    fields.push_back({"offsets", []() -> nlohmann::json {
                          const Board* board = findOnStage<Board>();
                          return board ? offsetsJson(*board) : nlohmann::json(nullptr);
                      }});
    // The declared return type lets the lambda return both nullptr and a braced list, which
    // becomes an object because each entry is a pair starting with a string.
    fields.push_back({"panArrows", []() -> nlohmann::json {
                          const ScreenPanDirs* dirs = findOnStage<ScreenPanDirs>();
                          if (!dirs)
                              return nullptr;
                          return {{"up", shown(dirs->mUpArrow)},
                                  {"down", shown(dirs->mDownArrow)},
                                  {"left", shown(dirs->mLeftArrow)},
                                  {"right", shown(dirs->mRightArrow)}};
                      }});
    return fields;
}

} // namespace inspect
