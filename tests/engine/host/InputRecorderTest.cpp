// What the recorder writes must read back as the same input: long idle stretches split to the
// reader's limit, touch places exact, the driver's own finger ids moved into the script's range.

#include "engine/host/InputRecorder.h"

#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

TEST(InputRecorder, frames_between_events_split_at_the_reader_limit_and_follow_the_events_in_order)
{
    eng::InputRecorder recorder;
    recorder.begin(42, 800, 480, 4.0f);
    for (int i = 0; i < 2500001; ++i)
        recorder.frame();
    recorder.key(eng::Key::Menu);
    recorder.frame();
    recorder.hold(true); // a kept line's own frames are not written again
    recorder.frame();
    recorder.hold(false);
    recorder.line("game 2 zen");
    recorder.background();
    EXPECT_EQ(recorder.text(), "# tessarix recording: replay with tessarix --headless --script FILE\n"
                               "window 800x480 4\nseed 42\n"
                               "frames 1000000\nframes 1000000\nframes 500001\nkey menu\n"
                               "frames 1\ngame 2 zen\nbackground\n");
}

TEST(InputRecorder, touch_places_read_back_exactly_and_own_ids_move_below_the_script_limit)
{
    eng::InputRecorder recorder;
    const float x = 123.456789f;
    const float y = 1.0f / 3.0f;
    const int own = eng::InputRecorder::kScriptIdLimit;
    recorder.touches(eng::TouchPhase::Began, {{own, {x, y}}, {own + 1, {0.5f, -64.0f}}, {7, {10.0f, 20.0f}}});
    recorder.touches(eng::TouchPhase::Ended, {{own, {x, y}}});
    // The freed id is taken again by the next finger of the driver's own.
    recorder.touches(eng::TouchPhase::Began, {{own + 5, {1.0f, 2.0f}}});
    std::istringstream lines(recorder.text());
    std::string line;
    std::getline(lines, line);
    std::istringstream first(line);
    std::string command, phase, a, b, c;
    first >> command >> phase >> a >> b >> c;
    EXPECT_EQ(phase, "began");
    EXPECT_EQ(a.substr(0, a.find(':')), "900000");
    EXPECT_EQ(std::strtof(a.substr(a.find(':') + 1).c_str(), nullptr), x);
    EXPECT_EQ(std::strtof(a.substr(a.find(',') + 1).c_str(), nullptr), y);
    EXPECT_EQ(b, "900001:0.5,-64");
    EXPECT_EQ(c, "7:10,20");
    std::getline(lines, line);
    EXPECT_EQ(line.substr(0, 19), "touch ended 900000:");
    std::getline(lines, line);
    EXPECT_EQ(line, "touch began 900000:1,2");
}

// The written touches must replay under the driver's rule: an id begins only when no finger
// down holds it, and moves or lifts only while down. Returns the first line that breaks it.
std::string firstClash(const std::string& text)
{
    std::istringstream lines(text);
    std::set<std::string> down;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string command, phase, finger;
        words >> command >> phase;
        if (command != "touch")
            continue;
        while (words >> finger) {
            const std::string id = finger.substr(0, finger.find(':'));
            if (phase == "began" ? !down.insert(id).second : !down.count(id))
                return line;
            if (phase == "ended" || phase == "cancelled")
                down.erase(id);
        }
    }
    return {};
}

TEST(InputRecorder, the_drivers_own_fingers_never_take_the_id_of_a_finger_down)
{
    const int own = eng::InputRecorder::kScriptIdLimit;
    const int taken = eng::InputRecorder::kRemappedFirstId;
    using Phase = eng::TouchPhase;
    struct Event {
        Phase phase;
        std::vector<int> ids;
    };
    struct Case {
        const char* what;
        std::vector<Event> events;
    };
    const Case cases[] = {
        {"a pan while the script holds 900000",
         {{Phase::Began, {taken}},
          {Phase::Began, {own + 1, own + 2}},
          {Phase::Moved, {own + 1, own + 2}},
          {Phase::Ended, {own + 1, own + 2}},
          {Phase::Moved, {taken}},
          {Phase::Ended, {taken}}}},
        {"the script takes 900000 while an own finger holds it",
         {{Phase::Began, {own + 100}},
          {Phase::Began, {taken}},
          {Phase::Moved, {taken, own + 100}},
          {Phase::Ended, {own + 100}},
          {Phase::Began, {own + 5}},
          {Phase::Ended, {taken, own + 5}}}},
        {"script ids next to the remapped ones",
         {{Phase::Began, {taken + 1, taken}},
          {Phase::Began, {own}},
          {Phase::Began, {taken + 2}},
          {Phase::Cancelled, {own, taken, taken + 1, taken + 2}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::InputRecorder recorder;
        for (const Event& event : c.events) {
            std::vector<eng::TouchInput> touches;
            for (int id : event.ids)
                touches.push_back({id, {1.0f, 2.0f}});
            recorder.touches(event.phase, touches);
        }
        EXPECT_EQ(firstClash(recorder.text()), "") << recorder.text();
    }
}

TEST(InputRecorder, a_target_that_the_game_itself_uses_is_refused_under_any_of_its_names)
{
    namespace fs = std::filesystem;
    const std::string data = testsupport::scratchDir("recorder-data");
    const std::string assets = testsupport::scratchDir("recorder-assets");
    const std::string store = data + "/settings.db";
    std::ofstream(store) << "saved scores";
    std::ofstream(assets + "/font.fnt") << "info";
    fs::create_hard_link(store, data + "/hard-link");
    fs::create_hard_link(assets + "/font.fnt", data + "/font-link");
    fs::create_directory_symlink(data, data + "-link");
    const std::vector<std::string> inUse = {store, store + "-journal", assets};
    struct Case {
        std::string target;
        bool refused;
    };
    const Case cases[] = {
        {store, true},
        {data + "/./settings.db", true},
        {data + "-link/settings.db", true}, // through a linked folder
        {data + "/hard-link", true}, // another name of the same file
        {store + "-journal", true}, // not there yet, but the store's own
        {assets + "/font.fnt", true},
        {assets + "/new.txt", true}, // under a folder the game reads
        {data + "/font-link", true}, // another name of a file in that folder
        {data + "/run.txt", false},
        {data + "/settings.db.txt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const std::string refused = eng::InputRecorder::checkTarget(c.target, inUse);
        EXPECT_EQ(!refused.empty(), c.refused) << refused;
        if (c.refused) {
            EXPECT_NE(refused.find("the game itself reads or writes it"), std::string::npos) << refused;
        }
    }
    fs::remove(data + "-link");
}

} // namespace
