#pragma once

// Scenario tests of the game scene: the real application booted by the headless driver, a game
// started through the driver's `game` command with a fixed seed, touches through the real touch
// path, and the saved settings in a scratch folder of their own.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameContainer.h"
#include "app/ResourcePath.h"
#include "board/Board.h"
#include "board/ScreenPanDirs.h"
#include "driver/AppFactory.h"
#include "driver/Driver.h"
#include "engine/audio/AudioEngine.h"
#include "engine/files/FileUtils.h"
#include "engine/menus/MenuItemImage.h"
#include "engine/nodes/LabelBitmap.h"
#include "engine/nodes/SpriteBatch.h"
#include "engine/store/KeyValueStore.h"
#include "figures/FigureMask.h"
#include "figures/FiguresContainer.h"
#include "filling/Filling.h"
#include "game/GameScene.h"
#include "game/ScoreBoard.h"
#include "inspect/GameLaunch.h"
#include "inspect/RunningGame.h"
#include "levels/LevelsLoader.h"
#include "support/ScratchDir.h"
#include "views/NumberTickerLabel.h"

class GameSceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::FileUtils::shared().setDataDir(testsupport::scratchDir("game-scene"));
        ASSERT_TRUE(eng::KeyValueStore::shared().reopen());
        GameContainer::singleton()->loadFromDisk();
        GameContainer::singleton()->isPaused = false;
        boot(800, 480);
    }

    void TearDown() override
    {
        driver.reset();
        eng::KeyValueStore::shared().close();
    }

    void boot(int width, int height)
    {
        driver.reset();
        driver::Driver::Options options;
        options.width = width;
        options.height = height;
        options.boot = driver::AppFactory::boot();
        options.out = &out;
        // The logic alone: tests that look at pixels ask for a drawn frame (ensureDrawn).
        options.drawEveryFrame = false;
        driver = std::make_unique<driver::Driver>(options);
        std::string error;
        ASSERT_TRUE(driver->boot(error)) << error;
    }

    // Runs script lines; the test stops at the first bad one.
    void run(const std::string& script)
    {
        const driver::RunResult result = driver->run(script);
        ASSERT_TRUE(result.ok) << "line " << result.line << ": " << result.message;
    }

    // A game of `level` in `mode` with seed 7, past its tip on the first level.
    void play(int level, const std::string& mode)
    {
        run("seed 7\ngame " + std::to_string(level) + " " + mode + "\nframes 1");
        ASSERT_NE(game(), nullptr);
        if (game()->mTipShowing)
            run("touch began 1:5,5\ntouch ended 1:5,5\nframes 1");
    }

    GameScene* game() const { return inspect::RunningGame::layer(); }
    GameContainer& container() const { return *GameContainer::singleton(); }
    Board& board() const { return *game()->mBoard; }

    // The required figure becomes `rows` (X = a tile), so a test can trace what it wants.
    void requireFigure(std::vector<std::string> rows, int maxStrokes = 1)
    {
        container().currentFigure =
            FiguresContainer(FigureMask::fromString(rows.data(), static_cast<int>(rows.size())), maxStrokes);
    }

    // "trace 1,2 1,3 ..." for the tiles.
    static std::string traceOf(const std::vector<std::pair<int, int>>& tiles)
    {
        std::string line = "trace";
        for (const auto& tile : tiles)
            line += " " + std::to_string(tile.first) + "," + std::to_string(tile.second);
        return line;
    }

    // A vertical bar of `length` tiles from (column, top) down, as the required figure, traced.
    void placeBar(int column, int top, int length)
    {
        std::vector<std::string> rows(static_cast<std::size_t>(length), "X");
        requireFigure(rows);
        std::vector<std::pair<int, int>> tiles;
        for (int row = top; row < top + length; ++row)
            tiles.push_back({column, row});
        run(traceOf(tiles));
    }

    // Frames until `done` holds or `seconds` have passed; whether it came true.
    template <class Condition>
    bool runUntil(Condition done, float seconds)
    {
        for (long frame = 0; frame < static_cast<long>(seconds * 60); ++frame) {
            if (done())
                return true;
            driver->advanceFrames(1);
        }
        return done();
    }

    // How often an effect of the resource set was played since boot.
    static int plays(const char* relativePath)
    {
        const std::string path = eng::FileUtils::shared().fullPathForFilename(relativePath);
        int count = 0;
        for (const eng::AudioJournalEntry& entry : eng::AudioEngine::shared().journal())
            if (entry.call == "playEffect" && entry.path == path)
                ++count;
        return count;
    }

    static const ResourcePath& resources() { return *ResourcePath::get(); }

    // The texts of the labels on stage.
    std::vector<std::string> labelTexts()
    {
        std::vector<std::string> texts;
        const nlohmann::json state = driver->dump();
        for (const nlohmann::json& label : state.at("labels"))
            texts.push_back(label.at("text").get<std::string>());
        return texts;
    }

    bool shows(const std::string& text)
    {
        const std::vector<std::string> texts = labelTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    std::ostringstream out;
    std::unique_ptr<driver::Driver> driver;
};
