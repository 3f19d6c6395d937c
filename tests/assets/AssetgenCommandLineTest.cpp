// The generator's command line: bad input stops it with a message that says what to do, and a
// contact sheet is one picture of a set.
#include "AssetFiles.h"

#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

struct Outcome {
    // -1 when the generator could not be started or did not exit normally, for instance when a
    // signal ended it.
    int exitCode;
    std::string output; // stdout and stderr
};

Outcome run(const std::string& args)
{
    // A shell runs this line. The program path is quoted here, but args is split by the shell, so
    // callers quote the paths they put into it.
    std::string command = "'" + assettest::assetgenPath() + "' " + args + " 2>&1";
    Outcome r{-1, ""};
    FILE* p = popen(command.c_str(), "r");
    if (!p)
        return r;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p))
        r.output.append(buf, n);
    // The output is read to its end before this wait; a generator blocked on a full pipe would
    // never exit.
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string scratch(const std::string& name)
{
    // Being static, the directory is requested once and shared by later calls, so files stay in
    // place between them.
    static const std::string root = testsupport::scratchDir("assetgen");
    return root + "/" + name;
}

} // namespace

TEST(AssetgenCommandLine, bad_input_is_refused_with_a_hint)
{
    ASSERT_TRUE(fs::exists(assettest::assetgenPath())) << assettest::assetgenPath();
    struct Case {
        std::string args;
        int exitCode;
        const char* says;
    };
    // Mistakes on the command line end with 2, a font that cannot be found with 1. Each message
    // must contain the given hint.
    const Case cases[] = {
        {"", 2, "usage"},
        {"--bogus", 2, "unknown argument --bogus"},
        {"--out", 2, "--out needs a value"},
        {"--contact-sheet x.png --set 77", 2, "use 90, 60 or 40"},
        {"--out x --jobs 0", 2, "positive"},
        {"--out '" + scratch("nofont") + "' --font /nonexistent/font.ttf", 1, "fonts-dejavu-core"},
    };
    for (const Case& c : cases) {
        Outcome r = run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    }
    EXPECT_FALSE(fs::exists(scratch("nofont"))) << "nothing is written without a font";
}

TEST(AssetgenCommandLine, contact_sheet_is_one_picture_of_the_set)
{
    const std::string sheet = scratch("sheet.png");
    Outcome r = run("--contact-sheet '" + sheet + "' --set 40");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    IMG_Init(IMG_INIT_PNG);
    assettest::Picture p = assettest::loadPicture(sheet);
    // The picture is already decoded into memory, so the file can go before the checks, even if
    // they fail.
    fs::remove(sheet);
    ASSERT_TRUE(p.ok());
    // Wide enough for several pictures side by side, tall enough for several rows.
    EXPECT_GT(p.width, 1000);
    EXPECT_GT(p.height, 400);
}
