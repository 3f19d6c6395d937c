#include "driver/ScriptSource.h"

#include <gtest/gtest.h>

#include <csignal>
#include <thread>
#include <unistd.h>

namespace {

using driver::ScriptSource;

// What the source yields for `input` written into a pipe: each line, then how it stopped.
std::vector<std::string> readThroughPipe(const std::string& input, ScriptSource::Status& stop, int& lastLine)
{
    std::signal(SIGPIPE, SIG_IGN); // the writer of a refused script meets a closed pipe
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    // A writer thread, as the input may not fit the pipe's buffer.
    std::thread writer([&] {
        std::size_t done = 0;
        while (done < input.size()) {
            const ssize_t n = write(ends[1], input.data() + done, input.size() - done);
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        close(ends[1]);
    });
    ScriptSource source(ends[0]);
    std::vector<std::string> lines;
    std::string text;
    while ((stop = source.next(text)) == ScriptSource::Status::Line)
        lines.push_back(text);
    lastLine = source.lineNumber();
    close(ends[0]); // a writer still busy with a refused script gets EPIPE and stops
    writer.join();
    return lines;
}

TEST(ScriptSource, yields_lines_as_written_and_refuses_an_endless_one)
{
    const std::string longest(ScriptSource::kMaxLineBytes, 'a');
    struct Case {
        const char* name;
        std::string input;
        std::vector<std::string> lines;
        ScriptSource::Status stop;
        int lastLine;
    };
    const Case cases[] = {
        {"plain", "frames 1\ndump\n", {"frames 1", "dump"}, ScriptSource::Status::End, 2},
        {"no final newline", "frames 1\ndump", {"frames 1", "dump"}, ScriptSource::Status::End, 2},
        {"blank lines count", "\n\r\nx\n", {"", "\r", "x"}, ScriptSource::Status::End, 3},
        {"empty", "", {}, ScriptSource::Status::End, 0},
        {"longest allowed", longest + "\nz\n", {longest, "z"}, ScriptSource::Status::End, 2},
        {"too long", "ok\n" + longest + "b\nnever\n", {"ok"}, ScriptSource::Status::TooLong, 2},
        // Far beyond any buffer: refused without reading it all.
        {"endless", std::string(1 << 22, '\0'), {}, ScriptSource::Status::TooLong, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptSource::Status stop = ScriptSource::Status::Failed;
        int lastLine = -1;
        EXPECT_EQ(readThroughPipe(c.input, stop, lastLine), c.lines);
        EXPECT_EQ(stop, c.stop);
        EXPECT_EQ(lastLine, c.lastLine);
    }
}

TEST(ScriptSource, open_names_what_it_cannot_read)
{
    std::string error;
    EXPECT_EQ(ScriptSource::open("/no/such/script", error), nullptr);
    EXPECT_NE(error.find("cannot read the script '/no/such/script'"), std::string::npos) << error;
    EXPECT_EQ(ScriptSource::open("/tmp", error), nullptr);
    EXPECT_NE(error.find("is a directory"), std::string::npos) << error;
}

} // namespace
