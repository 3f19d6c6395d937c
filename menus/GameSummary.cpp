#include "menus/GameSummary.h"

#include "app/GameContainer.h"
#include "app/ResourcePath.h"
#include "engine/director/Director.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItemLabel.h"
#include "levels/LevelsLoader.h"
#include "menus/MenuCells.h"
#include "menus/MenuMain.h"
#include "menus/ScreenChange.h"
#include "model/SaturatingMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr unsigned kStatisticsRows = 10;
constexpr std::size_t kColumns = 3;

// The format must consume exactly one int; text beyond 31 characters is cut off.
std::string formatted(const char* format, int value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A 64-bit total in full.
std::string formattedTotal(std::int64_t value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
    return text;
}

} // namespace

void GameSummary::showGameSummary()
{
    ScreenChange::replaceWith(createMenuNode());
}

eng::Scene* GameSummary::createMenuNode()
{
    return ScreenChange::sceneWith<GameSummary>();
}

std::string GameSummary::formatDuration(float seconds)
{
    // Within a century of play (NaN as none), so every part below fits an int.
    if (!(seconds >= 0.0f))
        seconds = 0.0f;
    seconds = std::min(seconds, static_cast<float>(GameContainer::kMaxOverallSeconds));
    // Single-precision products truncated toward zero, as the summary has always shown them.
    const float t = std::ceil(seconds);
    const int days = static_cast<int>(t * 1.1574074e-5f);
    float r = t - 86400.0f * static_cast<float>(days);
    const int hours = static_cast<int>(r * 0.00027777778f);
    r = r - 3600.0f * static_cast<float>(hours);
    const int minutes = static_cast<int>(r * 0.016666668f);
    const int secs = static_cast<int>(r - 60.0f * static_cast<float>(minutes));

    char text[32];
    if (days > 1)
        std::snprintf(text, sizeof text, "%d days %d:%d:%02d", days, hours, minutes, secs);
    else if (days == 1)
        std::snprintf(text, sizeof text, "%d day %d:%d:%02d", days, hours, minutes, secs);
    else if (hours > 0)
        std::snprintf(text, sizeof text, "%d:%d:%02d", hours, minutes, secs);
    else
        std::snprintf(text, sizeof text, "%d:%02d", minutes, secs);
    return text;
}

GameSummary::GameSummary()
{
    // Read before init runs, since addButtons places the buttons by this size.
    mWinSize = eng::Director::shared().winSize();
}

bool GameSummary::init()
{
    if (!MenuBackground::init())
        return false;
    setupBackground();
    GameContainer* game = GameContainer::singleton();
    const bool highScore = game->newHighScore;
    // On the last level there is no next board, whatever the flag says.
    const bool nextBoard = game->nextLevelUnlocked && game->getNextLevel() != nullptr;
    // A button or a row that cannot be built leaves its place empty; the rest of the screen stays.
    addButtons(nextBoard);
    addStatistics(highScore, nextBoard);
    setKeypadEnabled(true);
    return true;
}

void GameSummary::onKeyBack()
{
    menuBackCallback(nullptr);
}

bool GameSummary::onKeySelect()
{
    menuPlayAgainCallback(nullptr);
    return true;
}

bool GameSummary::addButtons(bool nextBoard)
{
    const float h = mWinSize.height;
    const char* font = ResourcePath::get()->fontMedium;
    eng::MenuItemLabel* next =
        MenuCells::labelItem("NEXT BOARD", font, eng::MenuItem::bind(this, &GameSummary::menuNextLevelCallback));
    eng::MenuItemLabel* mainMenu =
        MenuCells::labelItem("MAIN MENU", font, eng::MenuItem::bind(this, &GameSummary::menuBackCallback));
    eng::MenuItemLabel* again =
        MenuCells::labelItem("PLAY AGAIN", font, eng::MenuItem::bind(this, &GameSummary::menuPlayAgainCallback));
    if (!next || !mainMenu || !again)
        return false;
    // The buttons shown, side by side and centred as a group under the table, one button's
    // height above the bottom edge.
    next->setVisible(nextBoard);
    std::vector<eng::MenuItemLabel*> shown = {again, mainMenu};
    if (nextBoard)
        shown.push_back(next);
    const float ih = next->contentSize().height;
    const float gap = ih;
    float width = -gap;
    for (const eng::MenuItemLabel* item : shown)
        width += item->contentSize().width + gap;
    float x = -width / 2;
    for (eng::MenuItemLabel* item : shown) {
        item->setPosition(x + item->contentSize().width / 2, ih - h / 2);
        x += item->contentSize().width + gap;
    }
    if (!nextBoard)
        next->setPosition(0, ih - h / 2);
    eng::Menu* menu = eng::Menu::create({again, mainMenu, next});
    if (!menu)
        return false;
    addChild(menu);
    return true;
}

bool GameSummary::addStatistics(bool highScore, bool nextBoard)
{
    GameContainer* game = GameContainer::singleton();
    const ResourcePath* set = ResourcePath::get();
    const char* small = set->fontSmall;
    const int score = game->score;
    const int coverage = saturating::add(game->clearedCoverage, game->boardCoverage);
    const std::string levelName = game->currentLevel ? game->currentLevel->mName : std::string(" ");

    eng::Menu* table = eng::Menu::create();
    if (!table)
        return false;
    const auto row = [&](const std::string& first, const std::string& second, eng::MenuItem* third) {
        return MenuCells::addItems(table, {MenuCells::caption(first, small), MenuCells::caption(second, small), third});
    };
    const bool built =
        MenuCells::addItems(table, {MenuCells::caption(levelName, set->fontMedium), MenuCells::blank(small),
                                    MenuCells::blank(small)}) &&
        row("SCORE", formatted("%d", score), MenuCells::caption(highScore ? "HIGH SCORE" : " ", small)) &&
        row("COVERAGE", formatted("%d%%", coverage),
            MenuCells::caption(nextBoard ? "NEXT BOARD UNLOCKED" : " ", small)) &&
        row("TIME PLAYED", formatDuration(game->playTime), MenuCells::blank(small)) &&
        row("BLOCKS CREATED", formatted("%d", game->blocksCreated), MenuCells::blank(small)) &&
        row("LARGEST BLOCK", formatted("%d", game->largestBlock), MenuCells::blank(small)) &&
        row("FIGURES DRAWN", formatted("%d", game->figuresDrawn), MenuCells::blank(small)) &&
        // Every game plays at x1 at least, also one that never raised it.
        row("HIGHEST MULTIPLIER", formatted("%d", std::max(1, game->highestMultiplier)), MenuCells::blank(small)) &&
        row("OVERALL TIME", formatDuration(game->overallTime), MenuCells::blank(small)) &&
        row("OVERALL SCORE", formattedTotal(game->overallScore), MenuCells::blank(small));
    if (!built)
        return false;
    table->alignItemsInColumns(std::vector<unsigned>(kStatisticsRows, 3));
    placeColumns(table);
    addChild(table);
    return true;
}

void GameSummary::placeColumns(eng::Menu* table) const
{
    // The rows keep their heights from the column layout; across, each column is as wide as its
    // widest cell and the columns stand one gap apart, so a number reads with its caption and
    // "HIGH SCORE" with the score. Captions end at the gap, numbers and notes start after it,
    // the level's name is centred, and the whole table is centred on the window.
    const std::vector<eng::MenuItem*> cells = table->items();
    float widths[kColumns] = {0, 0, 0};
    for (std::size_t i = kColumns; i < cells.size(); ++i)
        widths[i % kColumns] = std::max(widths[i % kColumns], cells[i]->contentSize().width);
    const float gap = cells.empty() ? 0.0f : cells.front()->contentSize().height * 0.6f;
    const float left = -(widths[0] + widths[1] + widths[2] + 2 * gap) / 2;
    const float starts[kColumns] = {left, left + widths[0] + gap, left + widths[0] + widths[1] + 2 * gap};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        eng::MenuItem* cell = cells[i];
        const std::size_t column = i % kColumns;
        const float w = cell->contentSize().width;
        float x = starts[column] + w / 2;
        if (i < kColumns)
            x = column == 0 ? 0.0f : starts[column] + w / 2;
        else if (column == 0)
            x = starts[0] + widths[0] - w / 2;
        cell->setPosition(x, cell->position().y);
    }
}

void GameSummary::menuPlayAgainCallback(eng::MenuItem*)
{
    // Same level, mode and duration.
    GameContainer::singleton()->resetCurrentGameProgress();
    ScreenChange::startGame();
}

void GameSummary::menuBackCallback(eng::MenuItem*)
{
    MenuMain::showMenu();
}

void GameSummary::menuNextLevelCallback(eng::MenuItem*)
{
    GameContainer* game = GameContainer::singleton();
    // Looked up before anything is reset, so when there is no next level the finished game's state
    // stays untouched.
    LevelsLoader* next = game->getNextLevel();
    if (!next)
        return;
    game->resetCurrentGameProgress();
    game->currentLevel = next;
    ScreenChange::startGame();
}
