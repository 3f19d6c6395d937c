#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/base/Color.h"

// Everything a running game needs to go on after its process has died, as plain values: the
// level and mode, the board and its blocks, the fillings, the walking line, the score and
// statistics, the clocks, the figure, the random sequence's state and what was on show.
// Floats are kept bit for bit, so a resumed game takes exactly the steps the old one would have.
// SavedGameCodec turns it into the text the store keeps; SavedGameModel fills it from the model
// and writes it back.
struct SavedGame {
    // The version written. Version 1 also kept each block sprite's tint, which the board now
    // rebuilds from its blocks; its records still decode into this type (and the same check).
    // A record of any other version is dropped, never read in part.
    static constexpr std::uint16_t kVersion = 2;
    static constexpr std::uint16_t kOldestVersion = 1;

    struct Cell {
        std::uint8_t state = 0; // TILE_STATE
        bool covered = false;
        std::int32_t block = -1; // index into blocks, -1 for none
        // The tint its block's sprite shows: a block that lost tiles keeps its old tint on the
        // tiles left until the line ages them. Only in version-1 records and in a game handed
        // over in memory (spriteColorsKept).
        eng::RgbColor spriteColor{255, 255, 255};
    };
    struct Block {
        std::int32_t id = 0;
        std::int32_t initialBlocks = 0;
        std::int32_t blocksCount = 0;
        std::int32_t lastLinePass = -1;
        std::int32_t age = 0;
        bool appearing = false;
        std::int32_t appearedTiles = 0;
        eng::RgbColor baseColor{0, 0, 0};
        eng::RgbColor color{0, 0, 0};
        eng::RgbColor paleColor{0, 0, 0};
    };
    struct Fill {
        std::int32_t left = 0;
        std::int32_t top = 0;
        std::int32_t width = 0;
        std::int32_t height = 0;
        float targetHeight = 0.0f;
        float currentHeight = 0.0f;
        float growDuration = 0.0f;
        float growElapsed = 0.0f;
        bool growing = true;
        std::int32_t lastLinePass = -1;
        bool flashing = false;
        float flashElapsed = 0.0f;
        bool replacement = false;
        std::int32_t points = 0;
        std::int32_t multiplier = 0;
    };

    // --- what is played ---
    std::int32_t levelIndex = 0; // position in the level catalogue
    std::int32_t gameType = 0; // GameContainer::GAME_TYPE
    float gameTime = 0.0f;
    // The window and tile size the positions below are measured in.
    float windowWidth = 0.0f;
    float windowHeight = 0.0f;
    float tileSize = 0.0f;

    // --- the game's score and statistics ---
    std::int32_t multiplier = 1;
    std::int32_t maxMultiplier = 5;
    std::int32_t score = 0;
    std::int32_t clearedCoverage = 0;
    std::int32_t boardCoverage = 0;
    bool nextLevelUnlocked = false;
    bool newHighScore = false;
    float playTime = 0.0f;
    std::int32_t blocksCreated = 0;
    std::int32_t largestBlock = 0;
    std::int32_t figuresDrawn = 0;
    std::int32_t highestMultiplier = 0;
    // The game's pace, raised by every cleared board.
    float lineSpeed = 0.0f;
    float fillTime = 0.0f;
    // Score and coverage of the game before its restarts, not yet in the overall statistics.
    std::int64_t restartedScore = 0;
    std::int64_t restartedCover = 0;

    // --- the figure and the clocks ---
    std::int32_t figureIndex = 0; // into the level's figures
    eng::RgbColor figureColor{0, 0, 0};
    float timeLeft = 0.0f;
    bool timerRunning = true;
    float figureTime = 0.0f;
    bool blinking = false;
    // lrand48's 48-bit state, low word first.
    std::array<std::uint16_t, 3> random{{0, 0, 0}};

    // --- the board ---
    std::int32_t width = 0;
    std::int32_t height = 0;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    std::int32_t nextBlockId = 0;
    std::vector<Cell> cells; // column by column, [x * height + y]
    std::vector<Block> blocks;
    // The cells of a trace left open between two strokes, with the strokes made so far.
    std::vector<std::int32_t> tracedCells; // x * height + y
    std::int32_t strokes = 0;

    // --- the fillings and the walking line ---
    std::vector<Fill> fillings; // oldest first
    float lineX = 0.0f;
    std::int32_t linePass = 0;
    bool lineFading = false;
    std::int32_t lastAgedColumn = -1;
    float walkSpeed = 0.0f;

    // --- the scene ---
    // The cells' sprite tints are the view's as it was (a version-1 record, a hand-over), not
    // to be rebuilt from the blocks' colours.
    bool spriteColorsKept = true;
    bool lowTimeWarned = false;
    bool progressSaved = false;
    bool scrollTipShown = false;
    bool tipShowing = false;
    bool pauseOverlay = false;
};
