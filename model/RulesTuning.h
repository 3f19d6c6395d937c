#pragma once

// Every number the rules of play depend on, in one place. Changing one changes the game for
// every player and every pinned game hash (tests/session), so change them here only.
struct RulesTuning {
    // --- score and multiplier ---
    static constexpr int kPointsPerTile = 100; // a filling's points are its area times this
    static constexpr int kStartMultiplier = 1;
    static constexpr int kStartMaxMultiplier = 5;
    static constexpr int kMaxMultiplierPerBoard = 5; // the cap rises by this with each cleared board
    static constexpr int kBoardClearedScore = 10000;
    static constexpr int kBoardClearedCoverage = 100;

    // --- pace: a cleared board plays faster ---
    static constexpr float kLineSpeedPerBoard = 1.1f;
    static constexpr float kFillTimePerBoard = 1.035f;

    // --- unlocks and the end of a game ---
    static constexpr int kUnlockCoverageAbove = 49; // time attack: coverage above this unlocks
    static constexpr int kSuccessCoverageAbove = 100; // the end sound of a game past one board

    // --- clocks, in seconds ---
    static constexpr float kHungerStartSeconds = 30.0f;
    static constexpr float kFigureBlinkSeconds = 42.0f; // the preview starts blinking
    static constexpr float kFigureTimeoutSeconds = 45.0f; // the required figure changes
    static constexpr int kLowTimeWarningSeconds = 15;
    static constexpr int kLowTimeRearmSeconds = 25; // hunger: above this the warning returns

    // --- time bonuses, whole seconds ---
    static constexpr int kTimeAttackBoardClearedBonus = 60;
    // Hunger, on levels without and with the large bonuses.
    static constexpr int kHungerCreatedBonus = 5;
    static constexpr int kHungerCreatedBonusLarge = 7;
    static constexpr int kHungerReplacementBonus = 3;
    static constexpr int kHungerReplacementBonusLarge = 5;
    static constexpr int kHungerRemovedBonus = 7;
    static constexpr int kHungerRemovedBonusLarge = 10;
    static constexpr int kHungerBoardClearedBonus = 10;
    static constexpr int kHungerBoardClearedBonusLarge = 15;
};
