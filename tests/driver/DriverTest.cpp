/*
 * Feeds scripts to the driver and checks both ends: the result, text and files that come back, and
 * what the application underneath received. The fixture gives each test a 480 x 320 driver whose
 * application notes taps, touches, keys and lifecycle calls in a shared record, while printed text
 * gathers in a string stream. Tests run a script to its end and then compare record, output and
 * result. Those that need a fresh start, extra commands or another application replace the driver
 * first.
 */
#include "driver/Driver.h"

#include "MenuTestApp.h"
#include "engine/gfx/Image.h"
#include "support/ScratchDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

using nlohmann::json;

class DriverTest : public ::testing::Test {
protected:
    void SetUp() override { makeDriver(nullptr); }

    // Replaces the driver by a new one; extend may be null when no commands or fields are to be
    // added. Neither record nor out is cleared here, so a test that counts from zero after a
    // rebuild has to reset them itself.
    void makeDriver(std::function<void(driver::Driver&)> extend)
    {
        // The old driver must be gone before the next one is built. The assignment below would
        // otherwise construct the new one while the old still exists.
        driver.reset();
        driver::Driver::Options options;
        options.width = 480;
        options.height = 320;
        options.boot.createApplication = [this] { return new menutest::MenuTestApp(record); };
        options.boot.extendDriver = std::move(extend);
        options.out = &out;
        driver = std::make_unique<driver::Driver>(options);
    }

    // The last line the driver printed, as JSON.
    json lastPrinted() const
    {
        // Blank lines are passed over, and the last line with text must be a whole JSON object,
        // which relies on a dump being printed on one line. When nothing was printed, parse throws
        // and the test fails.
        std::istringstream lines(out.str());
        std::string line, last;
        while (std::getline(lines, line))
            if (!line.empty())
                last = line;
        return json::parse(last);
    }

    // Gives the first entry with this text, or null when there is none. The pointer leads into the
    // list passed in, so the caller must keep that JSON value alive while using it.
    static const json* find(const json& list, const std::string& text)
    {
        for (const json& entry : list)
            if (entry.at("text") == text)
                return &entry;
        return nullptr;
    }

    // The order matters: members are destroyed from last to first, so the driver goes before the
    // record and the stream that it and its application write to.
    menutest::TestAssets assets;
    menutest::Record record;
    std::ostringstream out;
    std::unique_ptr<driver::Driver> driver;
};

TEST_F(DriverTest, tap_activates_the_item_and_the_dump_shows_the_screen)
{
    // The tap line has spaces and a # comment after its text, and the item must still be found as
    // plain GO.
    const driver::RunResult result = driver->run("frames 2\n"
                                                 "tap GO   # the enabled one\n"
                                                 "frames 1\n"
                                                 "dump\n");
    ASSERT_TRUE(result.ok) << result.line << ": " << result.message;
    EXPECT_EQ(result.exitCode(), 0);
    EXPECT_EQ(record.goTaps, 1);

    const json state = lastPrinted();
    EXPECT_EQ(state.at("scene"), "menutest::MenuTestLayer");
    EXPECT_EQ(state.at("frame"), 5); // boot's first frame, 2, the tap's, 1

    const json* status = find(state.at("labels"), "GONE");
    ASSERT_NE(status, nullptr) << state.at("labels");
    // The label is centred, 480 / 2 = 240, and stands at 80 % of the height, 320 * 0.8 = 256, with
    // y counted from the bottom.
    EXPECT_FLOAT_EQ(status->at("x").get<float>(), 240.0f);
    EXPECT_FLOAT_EQ(status->at("y").get<float>(), 256.0f);
    // The tap changed the label's text, so the old one must no longer be in the dump.
    EXPECT_EQ(find(state.at("labels"), "READY"), nullptr);

    const json* go = find(state.at("menuItems"), "GO");
    const json* off = find(state.at("menuItems"), "OFF");
    ASSERT_NE(go, nullptr);
    ASSERT_NE(off, nullptr);
    EXPECT_TRUE(go->at("enabled").get<bool>());
    EXPECT_FALSE(off->at("enabled").get<bool>());
    EXPECT_GT(go->at("y").get<float>(), off->at("y").get<float>()); // first item on top
    EXPECT_FLOAT_EQ(go->at("x").get<float>(), 240.0f);

    EXPECT_GT(state.at("drawCalls").get<int>(), 0);
    EXPECT_TRUE(state.at("audio").is_array());
    EXPECT_FALSE(state.at("background").get<bool>());
}

TEST_F(DriverTest, a_bad_line_stops_the_run_with_its_number)
{
    struct Case {
        const char* line;
        const char* message;
    };
    // Each message is only a part of the expected text and is looked up with find, so a row can
    // name just the piece that matters to it. Rows for one command differ in a single point, such
    // as a negative, a fractional or a surplus number after frames.
    const Case cases[] = {
        {"jump 3", "unknown command 'jump'"},
        {"frames", "frames wants one whole number"},
        {"frames -1", "frames wants one whole number"},
        {"frames 2 3", "frames wants one whole number"},
        {"frames 1.5", "frames wants one whole number"},
        {"seconds soon", "seconds wants one number"},
        {"seconds -1", "seconds wants one number"},
        {"tap", "tap wants the text"},
        {"tap OFF", "no visible, enabled menu item reads 'OFF'"},
        {"tap GO ON", "no visible, enabled menu item reads 'GO ON'; shown are 'GO', 'OFF' (disabled)"},
        {"touch", "touch wants a phase first"},
        {"touch pressed 1:2,3", "touch wants a phase first"},
        {"touch began", "touch wants at least one finger"},
        {"touch began 1:10", "'1:10' is not a finger ID:X,Y"},
        {"touch began x:1,2", "'x:1,2' is not a finger ID:X,Y"},
        {"touch began 1:1,2 1:3,4", "touch id 1 appears twice"},
        {"touch moved 5:1,1", "touch 5 is not down"},
        {"touch ended 5:1,1", "touch 5 is not down"},
        {"pan 10", "pan wants two numbers"},
        {"pan left 10", "pan wants two numbers"},
        {"key home", "key wants back, menu, escape, up, down, left, right or select"},
        {"key", "key wants back, menu, escape"},
        {"foreground", "in the foreground already"},
        {"background now", "background takes nothing"},
        {"screenshot", "screenshot wants a file name"},
        {"screenshot /no/such/dir/shot.png", "cannot write the screenshot '/no/such/dir/shot.png'"},
        {"dump /no/such/dir/state.json", "cannot write the dump to '/no/such/dir/state.json'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The cases share one fixture, so the record is emptied and the driver rebuilt for each; a
        // touch, a tap or a background state from one case must not reach the next.
        record = menutest::Record();
        makeDriver(nullptr);
        const std::string script = std::string("# a script with a bad line\nframes 1\n\n") + c.line + "\ntap GO\n";
        const driver::RunResult result = driver->run(script);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.line, 4);
        EXPECT_EQ(result.exitCode(), 2);
        EXPECT_NE(result.message.find(c.message), std::string::npos) << result.message;
        EXPECT_EQ(record.goTaps, 0) << "the lines after a bad one must not run";
    }
}

// Lines a careless or hostile author may write: each must stop the run at its line, before any
// number is converted or any file is named by half its text.
TEST_F(DriverTest, hostile_lines_stop_the_run_with_their_number)
{
    using namespace std::string_literals;
    struct Case {
        // A std::string and not a C string, because some of these lines hold a zero byte. The s
        // suffix keeps the literal's full length, where a const char* would end at that byte.
        std::string line;
        const char* message;
    };
    // Columns count from 1: in "frames 5" followed by a zero byte the text fills columns 1 to 8,
    // so the byte is reported at column 9. The limit for seconds fits the one for frames: 1000000
    // frames at 60 a second are a little over 16666 seconds.
    const Case cases[] = {
        {"pan 1e30 0", "pan wants two numbers of window pixels, each within -32768 to 32768"},
        {"pan 0 -40000", "pan wants two numbers"},
        {"pan inf 0", "pan wants two numbers"},
        {"touch began 1:1e30,5", "is not a finger ID:X,Y"},
        {"touch began 1:5,-1e9", "is not a finger ID:X,Y"},
        {"touch began 1000000:5,5", "(ID 0 to 999999"},
        {"touch began 2147483648:5,5", "is not a finger ID:X,Y"},
        {"touch began +1:5,5", "is not a finger ID:X,Y"},
        {"frames 1000001", "frames wants one whole number from 0 to 1000000"},
        {"frames 99999999999999999999", "frames wants one whole number"},
        {"seconds 1e30", "seconds wants one number of seconds from 0 to 16666"},
        {"seconds 0x10", "seconds wants one number"},
        {"frames \v7", "control byte 0x0b at column 8"},
        {"frames 7\f", "control byte 0x0c"},
        {"frames 5\0junk"s, "control byte 0x00 at column 9"},
        {"screenshot a.png\0/x"s, "control byte 0x00"},
        {"tap GO\x7f", "control byte 0x7f"},
        {"frames 1\r2", "control byte 0x0d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        record = menutest::Record();
        makeDriver(nullptr);
        // Joining std::string values carries an embedded zero byte into the script unchanged. The
        // case's line is again the fourth, after two good lines and a blank one.
        const driver::RunResult result = driver->run("frames 1\ntap GO\n\n" + c.line + "\nframes 1\n");
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.line, 4);
        EXPECT_EQ(result.exitCode(), 2);
        EXPECT_NE(result.message.find(c.message), std::string::npos) << result.message;
    }
}

TEST_F(DriverTest, a_touch_that_begins_twice_is_refused)
{
    // A finger stays down from one line to the next until it is ended, so the second line is the
    // one refused, even though its position differs.
    const driver::RunResult result = driver->run("touch began 3:10,10\ntouch began 3:20,20\n");
    EXPECT_EQ(result.line, 2);
    EXPECT_NE(result.message.find("touch 3 is already down"), std::string::npos) << result.message;
}

TEST_F(DriverTest, touches_and_pans_arrive_in_gl_space)
{
    // Script positions count y from the top of the window, while the application sees it counted
    // from the bottom, so every y is turned over on the way.
    const driver::RunResult result = driver->run("touch began 7:100,50\n"
                                                 "touch moved 7:120,60\n"
                                                 "touch ended 7:120,60\n"
                                                 "pan 60 -30\n");
    ASSERT_TRUE(result.ok) << result.line << ": " << result.message;
    // Three events come from the touch lines, and the pan adds at least a begin, a move and an
    // end. The indexes used below rely on this minimum.
    ASSERT_GE(record.touches.size(), 6u);

    const std::vector<menutest::TouchRecord>& t = record.touches;
    EXPECT_EQ(t[0].phase, eng::TouchPhase::Began);
    ASSERT_EQ(t[0].glLocations.size(), 1u);
    EXPECT_FLOAT_EQ(t[0].glLocations[0].x, 100.0f);
    EXPECT_FLOAT_EQ(t[0].glLocations[0].y, 270.0f); // 320 - 50: GL counts from the bottom
    EXPECT_EQ(t[1].phase, eng::TouchPhase::Moved);
    EXPECT_FLOAT_EQ(t[1].glLocations[0].y, 260.0f);
    EXPECT_EQ(t[2].phase, eng::TouchPhase::Ended);

    // The pan: two fingers throughout, and their midpoint travels exactly (60, 30) in GL space
    // from its first move, since a pan starts on that move.
    const menutest::TouchRecord& began = t[3];
    const menutest::TouchRecord& firstMove = t[4];
    const menutest::TouchRecord& ended = t.back();
    EXPECT_EQ(began.phase, eng::TouchPhase::Began);
    EXPECT_EQ(firstMove.phase, eng::TouchPhase::Moved);
    EXPECT_EQ(ended.phase, eng::TouchPhase::Ended);
    for (std::size_t i = 3; i < t.size(); ++i)
        EXPECT_EQ(t[i].glLocations.size(), 2u) << "event " << i;
    auto midpoint = [](const menutest::TouchRecord& r) {
        return eng::Point((r.glLocations[0].x + r.glLocations[1].x) / 2, (r.glLocations[0].y + r.glLocations[1].y) / 2);
    };
    // The event before the end. Measuring from the first move to this one leaves out the step
    // between the begin and the first move, which is not part of the pan's distance. The script's
    // -30 points up the window and so becomes +30 here.
    const menutest::TouchRecord& lastMove = t[t.size() - 2];
    EXPECT_EQ(lastMove.phase, eng::TouchPhase::Moved);
    EXPECT_FLOAT_EQ(midpoint(lastMove).x - midpoint(firstMove).x, 60.0f);
    EXPECT_FLOAT_EQ(midpoint(lastMove).y - midpoint(firstMove).y, 30.0f);
}

TEST_F(DriverTest, keys_and_the_lifecycle_reach_the_application)
{
    const driver::RunResult result = driver->run("key back\nkey menu\nbackground\ndump\nframes 3\nforeground\n");
    ASSERT_TRUE(result.ok) << result.line << ": " << result.message;
    EXPECT_EQ(record.keys, (std::vector<eng::Key>{eng::Key::Back, eng::Key::Menu}));
    EXPECT_EQ(record.lifecycle, (std::vector<std::string>{"background", "foreground"}));
    // The dump stands between background and foreground in the script, so it shows the state at
    // that moment, while inBackground() is asked after the whole script and must say no.
    EXPECT_TRUE(lastPrinted().at("background").get<bool>());
    EXPECT_FALSE(driver->inBackground());
}

TEST_F(DriverTest, screenshot_is_a_png_of_the_window)
{
    const std::string path = testsupport::scratchDir("shot") + "/shot.png";
    const driver::RunResult result = driver->run("frames 1\nscreenshot " + path + "\n");
    ASSERT_TRUE(result.ok) << result.line << ": " << result.message;

    eng::Image shot;
    std::string error;
    ASSERT_TRUE(shot.load(path, error)) << error;
    EXPECT_EQ(shot.width(), 480);
    EXPECT_EQ(shot.height(), 320);
    // A pixel near the top left corner, well away from the centred label, shows the bare
    // background. Each colour may be off by 2 for rounding; alpha must be exactly opaque.
    const std::uint8_t* corner = shot.pixel(3, 3);
    EXPECT_NEAR(corner[0], menutest::kBackground.r, 2);
    EXPECT_NEAR(corner[1], menutest::kBackground.g, 2);
    EXPECT_NEAR(corner[2], menutest::kBackground.b, 2);
    EXPECT_EQ(corner[3], 255);
    // The label "READY" is drawn in white at 80 % of the height, centred.
    bool white = false;
    // Image rows count from the top, so the label at y = 256 is on row 320 - 256 = 64. Letters
    // have gaps between their strokes, so the 40 columns around the centre are searched and one
    // bright pixel is enough.
    for (int x = 220; x < 260 && !white; ++x)
        white = shot.pixel(x, 64)[0] > 200 && shot.pixel(x, 64)[2] > 200;
    EXPECT_TRUE(white);
}

TEST_F(DriverTest, dump_to_a_file_writes_one_json_object)
{
    const std::string path = testsupport::scratchDir("state") + "/state.json";
    const driver::RunResult result = driver->run("dump " + path + "\n");
    ASSERT_TRUE(result.ok) << result.line << ": " << result.message;
    std::ifstream file(path);
    const json state = json::parse(file);
    for (const char* field : {"scene", "labels", "menuItems", "audio", "drawCalls"})
        EXPECT_TRUE(state.contains(field)) << field;
    EXPECT_TRUE(out.str().empty()) << "a dump to a file prints nothing";
}

// A screenshot or a dump replaces a regular file whole, or takes a free name; anything else at
// the target is refused and left exactly as it was, and no temporary file stays behind.
TEST_F(DriverTest, screenshots_and_dumps_replace_only_regular_files)
{
    namespace fs = std::filesystem;
    // All targets lie in one folder, so that it can be searched for leftovers at the end. keep.txt
    // is the witness: the symbolic link points at it, and one case uses it as if it were a folder.
    const std::string dir = testsupport::scratchDir("targets");
    const std::string keep = dir + "/keep.txt";
    std::ofstream(keep) << "mine";
    struct Case {
        const char* name;
        std::function<bool(const std::string&)> make; // false when this machine cannot make it
        const char* refusal; // null when the write must work
    };
    const Case cases[] = {
        {"free", [](const std::string&) { return true; }, nullptr},
        {"existing",
         [](const std::string& p) {
             std::ofstream(p) << "old";
             // chmod sets the mode whatever the umask is, so the check after the write has a known
             // value to compare with: the new content must come with the old file's 0640.
             return ::chmod(p.c_str(), 0640) == 0;
         },
         nullptr},
        {"symlink", [&](const std::string& p) { return ::symlink(keep.c_str(), p.c_str()) == 0; }, "symbolic link"},
        {"fifo", [](const std::string& p) { return ::mkfifo(p.c_str(), 0600) == 0; }, "named pipe"},
        {"directory", [](const std::string& p) { return fs::create_directory(p); }, "is a directory"},
        {"device", [](const std::string& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0; },
         "is a device"},
        {"under-a-file", [&](const std::string&) { return true; }, "keep.txt' is not a folder"},
    };
    for (const char* command : {"screenshot", "dump"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(command) + " onto " + c.name);
            // The command is part of the name, so that the dump cases do not meet the files the
            // screenshot cases left behind.
            const std::string target =
                std::string(c.name) == "under-a-file" ? keep + "/x" : dir + "/" + command + "-" + c.name;
            if (!c.make(target)) {
                std::cout << "cannot make a " << c.name << " here; case skipped\n";
                continue;
            }
            struct stat before {};
            // lstat looks at a symbolic link itself and not at the file it points to. For the path
            // below keep.txt it fails, so existed is false and the comparison at the end is left
            // out.
            const bool existed = ::lstat(target.c_str(), &before) == 0;
            const driver::RunResult result = driver->run(std::string(command) + " " + target + "\n");
            if (!c.refusal) {
                ASSERT_TRUE(result.ok) << result.message;
                struct stat after {};
                ASSERT_EQ(::lstat(target.c_str(), &after), 0);
                EXPECT_TRUE(S_ISREG(after.st_mode));
                std::ifstream written(target, std::ios::binary);
                const char first = static_cast<char>(written.get());
                // A PNG file begins with the byte 0x89 and a JSON object with a brace, so one byte
                // tells that the right kind of content arrived.
                EXPECT_EQ(first, std::string(command) == "dump" ? '{' : '\x89');
                if (std::string(c.name) == "existing") {
                    EXPECT_EQ(after.st_mode & 0777, 0640u);
                }
                continue;
            }
            EXPECT_FALSE(result.ok);
            EXPECT_EQ(result.line, 1);
            EXPECT_NE(result.message.find(c.refusal), std::string::npos) << result.message;
            // The message must name the target as well as the reason.
            EXPECT_NE(result.message.find(target), std::string::npos) << result.message;
            if (existed) {
                struct stat after {};
                ASSERT_EQ(::lstat(target.c_str(), &after), 0) << "the target must not be removed";
                // The same mode and the same inode number mean that the entry is still the one
                // made above and not another put in its place.
                EXPECT_EQ(after.st_mode, before.st_mode);
                EXPECT_EQ(after.st_ino, before.st_ino);
            }
        }
    }
    // Had a write followed the symbolic link, it would have ended up in this file, so its content
    // must still be the original word.
    std::ifstream kept(keep);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "mine");
    // rfind with position 0 only looks at the start of the name, so this asks whether an entry
    // begins with the prefix of a temporary file.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().rfind(".tessarix-", 0), std::string::npos) << entry.path();
}

TEST_F(DriverTest, the_game_adds_its_own_commands_and_dump_fields)
{
    makeDriver([](driver::Driver& d) {
        // A handler reports through its return value: an empty string means success, any other
        // text stops the run and becomes its message. line.rest is what follows the command word,
        // here "hello there" with its inner space.
        d.commands().add("say", "say TEXT", [](driver::Driver& inner, const driver::ScriptLine& line) -> std::string {
            if (line.rest.empty())
                return "say wants words";
            inner.output() << line.rest << '\n';
            return {};
        });
        d.dumpFields().add("extra", [](driver::Driver&) { return json{{"answer", 42}}; });
        // The dump has a scene field of its own; adding one under the same name puts this value in
        // its place.
        d.dumpFields().add("scene", [](driver::Driver&) { return json("Renamed"); });
    });
    driver::RunResult result = driver->run("say hello there\ndump\n");
    ASSERT_TRUE(result.ok) << result.line << ": " << result.message;
    // Eleven characters and the line break make 12; the dump's JSON follows after them.
    EXPECT_EQ(out.str().substr(0, 12), "hello there\n");
    const json state = lastPrinted();
    EXPECT_EQ(state.at("extra").at("answer"), 42);
    EXPECT_EQ(state.at("scene"), "Renamed");

    // The same driver runs a second script, and its lines are counted from 1 again.
    result = driver->run("say\n");
    EXPECT_EQ(result.line, 1);
    EXPECT_NE(result.message.find("say wants words"), std::string::npos);
}

TEST_F(DriverTest, an_application_that_does_not_launch_fails_without_a_line)
{
    // An application that says no at launch; the other two overrides are there only because the
    // base class requires them.
    struct Refusing : eng::Application {
        bool applicationDidFinishLaunching() override { return false; }
        void applicationDidEnterBackground() override {}
        void applicationWillEnterForeground() override {}
    };
    // The fixture's driver has to go first here too, as in makeDriver.
    driver.reset();
    driver::Driver::Options options;
    options.width = 480;
    options.height = 320;
    options.boot.createApplication = [] { return new Refusing(); };
    driver = std::make_unique<driver::Driver>(options);
    const driver::RunResult result = driver->run("frames 1\n");
    EXPECT_FALSE(result.ok);
    // No script line is to blame, so the line is 0, and the exit code 1 tells this failure from
    // the 2 of a bad line.
    EXPECT_EQ(result.line, 0);
    EXPECT_EQ(result.exitCode(), 1);
    EXPECT_NE(result.message.find("did not launch"), std::string::npos);
}

} // namespace
