// Saves that fail are said on screen: the notice over every screen, once for each reason.

#include "support/GameRun.h"

#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>

namespace {

using testsupport::GameRun;
using Trouble = eng::KeyValueStore::Trouble;

TEST(SaveTrouble, the_player_is_told_once_for_each_reason_over_every_screen)
{
    GameRun run("save-trouble");
    // The lines over every screen, as the dump reads them; empty without a notice.
    const auto notice = [&run] { return run.dump().at("notice").get<std::vector<std::string>>(); };
    run.start();
    run.toMainMenu();
    EXPECT_EQ(notice(), std::vector<std::string>{});

    // What the store's backend says when a save meets a full disk or browser storage.
    eng::KeyValueStore::shared().noteTrouble(Trouble::Full, "database or disk is full");
    const std::vector<std::string> full{"PROGRESS CANNOT BE KEPT", "THE STORAGE IS FULL"};
    EXPECT_EQ(notice(), full);
    run.tap("TIME ATTACK MODE");
    EXPECT_EQ(run.scene(), "MenuTimeAttack");
    EXPECT_EQ(notice(), full) << "a new screen keeps the notice";
    run.run("seconds 7");
    EXPECT_EQ(notice(), std::vector<std::string>{}) << "the notice goes after a few seconds";

    // Every later save fails the same way: said once is enough. Another reason is said too.
    eng::KeyValueStore::shared().noteTrouble(Trouble::Full, "database or disk is full");
    EXPECT_EQ(notice(), std::vector<std::string>{});
    eng::KeyValueStore::shared().noteTrouble(Trouble::ReadOnly, "attempt to write a readonly database");
    EXPECT_EQ(notice(), (std::vector<std::string>{"PROGRESS CANNOT BE KEPT", "THE SAVE FILE CANNOT BE WRITTEN"}));
}

} // namespace
