// Saves that fail are said on screen: the notice over every screen, once for each reason.

#include "support/GameRun.h"

#include "engine/director/Director.h"
#include "engine/nodes/LabelBitmap.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "inspect/StageInspector.h"
#include "menus/SaveTroubleNotice.h"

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

// The notice stays across the foot of the window when the window changes size under it: a phone
// turned upright, then a desktop window made wide with another resource set.
TEST(SaveTrouble, the_notice_is_laid_out_again_for_a_new_window)
{
    GameRun run("save-trouble-resize");
    run.start();
    run.toMainMenu();
    eng::KeyValueStore::shared().noteTrouble(Trouble::Full, "database or disk is full");
    for (const char* window : {"480x800", "1280x720 4.7"}) {
        SCOPED_TRACE(window);
        run.run(std::string("window ") + window + "\nframes 1");
        const eng::Size win = eng::Director::shared().winSize();
        eng::Node* overlay = eng::Director::shared().overlay();
        ASSERT_NE(overlay, nullptr);
        const auto* notice =
            overlay->children().empty() ? nullptr : dynamic_cast<SaveTroubleNotice*>(overlay->children().front());
        ASSERT_NE(notice, nullptr);
        std::vector<std::string> lines;
        for (const inspect::StageInspector::LabelView& label :
             inspect::StageInspector(dynamic_cast<eng::Scene*>(overlay)).labels()) {
            lines.push_back(label.text);
            EXPECT_FLOAT_EQ(label.position.x, win.width / 2);
            EXPECT_LE(label.label->contentSize().width * label.label->scale(), win.width);
        }
        EXPECT_EQ(lines, (std::vector<std::string>{"PROGRESS CANNOT BE KEPT", "THE STORAGE IS FULL"}));
        float stripWidth = 0;
        for (eng::Node* child : notice->children())
            if (auto* strip = dynamic_cast<eng::LayerColor*>(child))
                stripWidth = strip->contentSize().width;
        EXPECT_EQ(stripWidth, win.width);
    }
}

} // namespace
