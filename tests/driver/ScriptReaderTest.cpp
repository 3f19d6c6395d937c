/*
 * Checks how script text becomes ScriptLine values. parseLine is tried on single lines with a
 * number passed in, and split on whole texts, where it has to number the lines itself, drop those
 * without a command and keep those with a fault.
 */
#include "driver/ScriptReader.h"

#include <gtest/gtest.h>

namespace {

TEST(ScriptReader, splits_words_and_strips_comments)
{
    struct Case {
        const char* text;
        const char* command;
        std::vector<std::string> args;
        const char* rest;
    };
    // A # opens a comment at the start of a line or after white space, but inside a word it is
    // text, as in LEVEL#2. The rest field is what follows the command, without the comment and the
    // outer white space.
    const Case cases[] = {
        {"frames 3", "frames", {"3"}, "3"},
        {"  frames\t3  \r", "frames", {"3"}, "3"},
        {"tap HUNGER MODE   # the first mode", "tap", {"HUNGER", "MODE"}, "HUNGER MODE"},
        {"tap LEVEL#2", "tap", {"LEVEL#2"}, "LEVEL#2"},
        {"touch began 1:10,20 2:30,40", "touch", {"began", "1:10,20", "2:30,40"}, "began 1:10,20 2:30,40"},
        {"# only a comment", "", {}, ""},
        {"#frames 3", "", {}, ""},
        {"   ", "", {}, ""},
        {"background", "background", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const driver::ScriptLine line = driver::ScriptReader::parseLine(c.text, 7);
        EXPECT_EQ(line.number, 7);
        EXPECT_EQ(line.command, c.command);
        EXPECT_EQ(line.args, c.args);
        EXPECT_EQ(line.rest, c.rest);
    }
}

TEST(ScriptReader, numbers_lines_as_the_file_has_them)
{
    const std::vector<driver::ScriptLine> lines =
        driver::ScriptReader::split("# head\n\nframes 1\r\n  # note\ndump\nscreenshot a.png");
    // Comment and blank lines are dropped but still counted: of six lines, 3, 5 and 6 remain.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].number, 3);
    EXPECT_EQ(lines[1].number, 5);
    EXPECT_EQ(lines[2].number, 6);
    EXPECT_EQ(lines[2].rest, "a.png");
}

TEST(ScriptReader, keeps_a_line_with_a_control_byte_so_the_run_stops_there)
{
    using namespace std::string_literals;
    // The s suffix makes a std::string of the full length; as a plain C string the text would end
    // at the zero byte.
    const std::vector<driver::ScriptLine> lines = driver::ScriptReader::split("frames 1\n# note\x01\nframes 2\0\n"s);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].fault.empty());
    // Columns count from 1: the six characters of "# note" put the bad byte at column 7. The fault
    // keeps a line that would otherwise be dropped as a comment.
    EXPECT_NE(lines[1].fault.find("0x01 at column 7"), std::string::npos) << lines[1].fault;
    EXPECT_EQ(lines[2].number, 3);
    EXPECT_NE(lines[2].fault.find("0x00 at column 9"), std::string::npos) << lines[2].fault;
}

// An editor's UTF-8 byte-order mark opens the first line only; anywhere else it is text, and the
// command it sticks to is unknown.
TEST(ScriptReader, a_byte_order_mark_before_the_first_line_is_skipped)
{
    // The literals are split because a hex escape takes in every hex digit after it, and the f of
    // frames and the d of dump are such digits.
    const std::vector<driver::ScriptLine> lines = driver::ScriptReader::split("\xEF\xBB\xBF"
                                                                              "frames 1\n"
                                                                              "\xEF\xBB\xBF"
                                                                              "dump\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].command, "frames");
    EXPECT_EQ(lines[0].args, std::vector<std::string>{"1"});
    EXPECT_EQ(lines[1].command, "\xEF\xBB\xBF"
                                "dump");
    EXPECT_TRUE(driver::ScriptReader::split("\xEF\xBB\xBF# a comment\n").empty());
}

} // namespace
