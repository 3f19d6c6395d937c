// Start-up as a phone runs it: a real Java VM loads libtessarix.so through the engine's Java
// activity and the renderer calls native init with a GL context current. Each run is a child
// process of its own (see JvmCase.h), with the tools class the case puts on the class path.

#include "JvmCase.h"
#include "LogcatLine.h"

#include "support/ScratchDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::string kClassNotFound = "Failed to find class of com/holvenmark/tessarix/TessariTools";
const std::string kNoDiagonalMethod = "Failed to find static method id of getDisplayDiagonalInches";
const std::string kNoAdsMethod = "Failed to find static method id of isAdsVersionEnabled";

struct JvmRun {
    int exitCode = -1;
    std::map<std::string, std::string> facts;
    std::string out;
    std::string err;

    std::string fact(const std::string& name) const
    {
        auto found = facts.find(name);
        return found == facts.end() ? "<not reported>" : found->second;
    }
};

std::string slurp(const std::string& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string classpath(std::initializer_list<const char*> dirs)
{
    std::string path;
    for (const char* dir : dirs) {
        if (!path.empty())
            path += ':';
        path += dir;
    }
    return path;
}

// This program again, as a child that runs one VM with that class path.
JvmRun runJvm(const std::string& classPath)
{
    const std::string scratch = testsupport::scratchDir("jvm");
    const std::string outPath = scratch + "/stdout";
    const std::string errPath = scratch + "/stderr";
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0)
            _exit(126);
        dup2(out, 1);
        dup2(err, 2);
        // A fresh data folder: no saved switches from another run. A VM that crashes writes its
        // report into the working folder, here the scratch one.
        setenv("XDG_DATA_HOME", scratch.c_str(), 1);
        if (chdir(scratch.c_str()) != 0)
            _exit(125);
        execl("/proc/self/exe", "test_platform_android", androidtest::kJvmCaseFlag, classPath.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);

    JvmRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = slurp(outPath);
    std::istringstream out(run.out);
    std::string line;
    while (std::getline(out, line)) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos)
            run.facts[line.substr(0, equals)] = line.substr(equals + 1);
    }
    run.err = slurp(errPath);
    return run;
}

int logLines(const JvmRun& run, const std::string& message)
{
    return androidtest::countLogcatLines(run.err, 'D', "main", message);
}

// Nothing a sound start-up would complain about.
void expectCleanStart(const JvmRun& run)
{
    EXPECT_EQ(run.exitCode, 0) << run.fact("error");
    // -Xcheck:jni reports misuse on the VM's stdout.
    EXPECT_EQ(run.out.find("WARNING in native method"), std::string::npos) << "JNI misuse:\n" << run.out;
    EXPECT_EQ(run.err.find("second application object"), std::string::npos) << run.err;
    EXPECT_EQ(run.fact("vm_handed"), "1");
    EXPECT_EQ(run.fact("onload_version"), "0x10004");
    EXPECT_EQ(run.fact("application"), "GameApp");
}

TEST(NativeInit, publishes_the_device_facts_of_the_tools_class)
{
    struct Case {
        const char* what;
        std::string classPath;
        const char* diagonal;
        const char* ads;
        int classNotFoundLines; // over both native inits
        int noAdsMethodLines;
    };
    const Case cases[] = {
        // The app's own class, told a 1200 x 1600 display at 200 dpi.
        {"the app's tools class", classpath({TESSARIX_ENGINE_CLASSES, TESSARIX_HARNESS_CLASSES, TESSARIX_APP_CLASSES}),
         "10.000", "0", 0, 0},
        {"an ads build", classpath({TESSARIX_ENGINE_CLASSES, TESSARIX_HARNESS_CLASSES, TESSARIX_VARIANT_ADS_BUILD}),
         "5.500", "1", 0, 0},
        {"no ads method",
         classpath({TESSARIX_ENGINE_CLASSES, TESSARIX_HARNESS_CLASSES, TESSARIX_VARIANT_NO_ADS_METHOD}), "4.000", "0",
         0, 2},
        {"no tools class", classpath({TESSARIX_ENGINE_CLASSES, TESSARIX_HARNESS_CLASSES}), "-1.000", "0", 4, 0},
        // Exceptions from the methods count as no value, and the start goes on.
        {"methods that throw",
         classpath({TESSARIX_ENGINE_CLASSES, TESSARIX_HARNESS_CLASSES, TESSARIX_VARIANT_THROWING}), "-1.000", "0", 0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const JvmRun run = runJvm(c.classPath);
        expectCleanStart(run);
        EXPECT_EQ(run.fact("diagonal_first"), c.diagonal);
        EXPECT_EQ(run.fact("ads_first"), c.ads);
        // Published again by the second call, even where it stores the defaults.
        EXPECT_EQ(run.fact("diagonal_second"), c.diagonal);
        EXPECT_EQ(run.fact("ads_second"), c.ads);
        EXPECT_EQ(logLines(run, kClassNotFound), c.classNotFoundLines) << run.err;
        EXPECT_EQ(logLines(run, kNoAdsMethod), c.noAdsMethodLines) << run.err;
        EXPECT_EQ(logLines(run, kNoDiagonalMethod), 0) << run.err;
    }
}

TEST(NativeInit, second_call_reloads_textures_and_keeps_the_game)
{
    const JvmRun run = runJvm(classpath({TESSARIX_ENGINE_CLASSES, TESSARIX_HARNESS_CLASSES, TESSARIX_APP_CLASSES}));
    expectCleanStart(run);
    EXPECT_EQ(run.fact("diagonal_loaded"), "-1.000");
    EXPECT_EQ(run.fact("ads_loaded"), "0");
    EXPECT_EQ(run.fact("scene"), "SplashScene");
    EXPECT_NE(run.fact("scene_textures"), "0");
    // The new context really is empty until native init runs again.
    EXPECT_EQ(run.fact("live_textures_in_new_context"), "0");
    EXPECT_EQ(run.fact("blend_in_new_context"), "0");
    EXPECT_EQ(run.fact("live_textures_after_second_init"), run.fact("scene_textures"));
    EXPECT_EQ(run.fact("blend_after_second_init"), "1");
    EXPECT_EQ(run.fact("same_application"), "1");
    EXPECT_EQ(run.fact("same_scene"), "1");

    // The activity's lifecycle and keys reach the game on the GL thread, and its end the activity.
    EXPECT_EQ(run.fact("paused_in_background"), "1");
    EXPECT_EQ(run.fact("running_after_return"), "1");
    EXPECT_EQ(run.fact("scene_after_return"), run.fact("scene"));
    EXPECT_EQ(run.fact("takes_volume_key"), "0");
    EXPECT_EQ(run.fact("takes_back_key"), "1");
    EXPECT_EQ(run.fact("main_menu_reached"), "1");
    // A new surface size reaches the game without a new context; the menu stays on show.
    EXPECT_EQ(run.fact("window_turned"), "480x800");
    EXPECT_EQ(run.fact("menu_after_turn"), "MenuMain");
    EXPECT_EQ(run.fact("same_scene_after_turn"), "1");
    EXPECT_EQ(run.fact("window_turned_back"), "800x480");
    // The view renders on request only, and a settled menu requests nothing until a touch.
    EXPECT_EQ(run.fact("render_mode"), "0");
    EXPECT_EQ(run.fact("frames_drawn_while_settled"), "0");
    EXPECT_EQ(run.fact("steps_asked_while_settled"), "0");
    EXPECT_EQ(run.fact("frames_drawn_after_a_touch"), "1");
    EXPECT_EQ(run.fact("music_before_tap"), "MUSIC ON");
    EXPECT_EQ(run.fact("music_after_tap"), "MUSIC OFF");
    EXPECT_NE(run.err.find("a touch event with 1 ids but 2 x and 1 y values; ignored"), std::string::npos) << run.err;
    EXPECT_EQ(run.fact("finished_after_back_on_main_menu"), "1");
}

} // namespace
