// The last step of `make bench`: one table of what the budgets speak of, from the benchmarks' JSON
// results and two measurements of its own (a whole session's peak memory, and the window idling
// on a menu and in the background).
//
// Usage: benchtable RESULTS_DIR   (RESULTS_DIR holds bench_*.json from --benchmark_out)

#include "SessionMeasure.h"
#include "WindowMeasure.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Cells are finished text, so a row whose measurement failed can carry the reason in `measured` in
// place of a number.
struct Row {
    std::string what;
    std::string measured;
    std::string budget;
};

// A missing or unparsable file gives an empty array, as does one without a "benchmarks" member, so
// the callers' searches and loops find nothing and the rows that depend on it are left out of the
// table.
nlohmann::json readResults(const std::string& dir, const std::string& program)
{
    std::ifstream in(dir + "/" + program + ".json");
    if (!in)
        return nlohmann::json::array();
    try {
        return nlohmann::json::parse(in).value("benchmarks", nlohmann::json::array());
    } catch (const nlohmann::json::exception&) {
        return nlohmann::json::array();
    }
}

// The pointer leads into `results` and is good only as long as that array lives, so callers keep
// the array in a named variable. Names must match in full, including suffixes such as
// "/iterations:120"; the first match wins and null means there is none.
const nlohmann::json* find(const nlohmann::json& results, const std::string& name)
{
    for (const nlohmann::json& r : results)
        if (r.value("name", "") == name)
            return &r;
    return nullptr;
}

// The values are doubles, so patterns must use floating conversions even for counts (%.0f, not
// %d). Arguments the pattern does not use are ignored, and text past 159 characters is cut off.
std::string format(const char* pattern, double a, double b = 0, double c = 0)
{
    char text[160];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}

// A result without a unit is taken as nanoseconds, and a missing field as 0. For example 250000 ns
// / 1e6, 250 us / 1e3 and 0.00025 s * 1e3 all come to 0.25 ms.
double toMs(const nlohmann::json& r, const char* field)
{
    const std::string unit = r.value("time_unit", "ns");
    const double v = r.value(field, 0.0);
    return unit == "ms" ? v : unit == "us" ? v / 1e3 : unit == "s" ? v * 1e3 : v / 1e6;
}

// Peak resident memory of a whole headless session: boot, a game autoplayed for three minutes on
// the tablet's largest window, a screenshot.
long sessionPeakKb(std::string& note)
{
    char dataDir[] = "/tmp/tessarix-benchtable-XXXXXX";
    if (!mkdtemp(dataDir))
        return -1;
    int in[2];
    if (pipe(in) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        dup2(in[0], 0);
        // The child must drop its copy of the write end: while it held one, its own stdin would
        // never reach end of file.
        close(in[1]);
        execl(TESSARIX_EXECUTABLE, TESSARIX_EXECUTABLE, "--headless", "--device", "tablet-hd", "--data", dataDir,
              "--script", "-", static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit leaves the parent's copied stdio buffers unflushed,
        // and the non-zero status makes the parent set its note.
        _exit(127);
    }
    close(in[0]);
    const std::string shot = std::string(dataDir) + "/frame.png";
    const std::string script = "seconds 1\nseed 5\ngame 13 time 4\nautoplay 180\nscreenshot " + shot + "\n";
    if (write(in[1], script.data(), script.size()) != static_cast<ssize_t>(script.size()))
        note = "script not sent";
    close(in[1]);
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child, where getrusage(RUSAGE_CHILDREN) would give the
    // peak of the largest child waited for so far.
    wait4(child, &status, 0, &usage);
    std::remove(shot.c_str());
    std::remove((std::string(dataDir) + "/settings.db").c_str());
    std::remove((std::string(dataDir) + "/tessarix.lock").c_str()); // the one-copy lock
    rmdir(dataDir);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        note = "the session did not finish";
    // Kilobytes on Linux, returned even when a note was set, so the table can show a figure
    // together with its caveat.
    return usage.ru_maxrss;
}

} // namespace

// The browser build's numbers, from bench/web/web_bench.py's web_page.json (absent where no
// browser build or no Chromium was there).
void webRows(const std::string& dir, std::vector<Row>& rows)
{
    std::ifstream in(dir + "/web_page.json");
    if (!in) {
        rows.push_back({"browser build", "not measured (no build/web or no Chromium: make web)", ""});
        return;
    }
    nlohmann::json web;
    try {
        web = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception&) {
        rows.push_back({"browser build", "not measured (web_page.json unreadable)", ""});
        return;
    }
    // Bytes as the server sent them on a first visit: the code (page, scripts, wasm) and the rest.
    double code = 0.0;
    double total = 0.0;
    const auto endsWith = [](const std::string& s, const std::string& tail) {
        // The length test comes first because the unsigned subtraction would wrap round for a name
        // shorter than the tail, and compare would then throw.
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    };
    for (const auto& file : web["transfer"].items()) {
        const double kb = file.value().value("sent", 0.0) / 1024.0;
        total += kb;
        // Sorting is by ending alone; whatever has none of these three counts as an asset through
        // `total - code` below. With 250 KB of code in a total of 3322 KB the row reads 250 KB
        // code, 3.00 MB assets and 3.24 MB in all.
        if (endsWith(file.key(), ".js") || endsWith(file.key(), ".wasm") || endsWith(file.key(), ".html"))
            code += kb;
    }
    rows.push_back(
        {"browser first visit, bytes as sent (phone): code (page, scripts, wasm), assets",
         format("%.0f KB code + %.2f MB assets; %.2f MB in all", code, (total - code) / 1024.0, total / 1024.0),
         "< 4 MB in all, code < 300 KB"});
    const nlohmann::json& slow = web["slow_line"];
    rows.push_back({"browser first visit on 4 Mbit/s, 150 ms: main menu; decoded pictures held; renderer memory",
                    format("%.1f s; %.1f MB; %.0f MB", slow.value("main_menu_s", 0.0),
                           slow.value("decoded_pictures_held", 0.0) / 1e6, slow.value("renderer_rss_kb", 0.0) / 1024.0),
                    "< 8 s; < 20 MB; < 250 MB"});
    rows.push_back({"browser: navigation to the first frame / to the main menu (headless Chromium, local server)",
                    format("%.0f ms / %.0f ms", web.value("navigation_to_first_frame_ms", 0.0),
                           web.value("navigation_to_main_menu_ms", 0.0)),
                    "< 3 s to the main menu"});
    for (const char* part : {"main_menu_frames", "game_frames"}) {
        const nlohmann::json& f = web[part];
        rows.push_back({std::string("browser frame interval, ") +
                            (part[0] == 'm' ? "main menu" : "zen game on the largest board") +
                            ", 2340×1081 phone canvas on software GL (SwiftShader)",
                        format("p50 %.1f ms, p99 %.1f ms", f.value("p50_ms", 0.0), f.value("p99_ms", 0.0)),
                        "p99 < 150 ms (no stalls) on software GL"});
    }
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: benchtable RESULTS_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::vector<Row> rows;

    const nlohmann::json game = readResults(dir, "bench_GameFrameBench");
    for (const char* level : {"6", "7", "9", "13"}) {
        // The four benchmarks of a level are looked up by full name, so the iteration count here
        // has to match the one in the results; a level lacking one of the four gets no row.
        const std::string suffix = std::string("/level:") + level + "/iterations:120";
        const nlohmann::json* update = find(game, "BM_GameFrameUpdate" + suffix);
        const nlohmann::json* tree = find(game, "BM_GameFrameNodeTree" + suffix);
        const nlohmann::json* submitted = find(game, "BM_GameFrameSubmitted" + suffix);
        const nlohmann::json* finished = find(game, "BM_GameFrameFinished" + suffix);
        if (!update || !tree || !submitted || !finished)
            continue;
        // toMs gives milliseconds, so the logic and node tree times are multiplied by 1e3 for µs:
        // 45000 ns becomes 0.045 ms and prints as 45.0 µs. The text takes two format calls because
        // one accepts at most three numbers.
        rows.push_back(
            {std::string("game frame mid-play, level ") + level + ": " +
                 std::to_string(static_cast<int>(update->value("tiles", 0.0))) + " tiles, " +
                 std::to_string(static_cast<int>(update->value("fillings", 0.0))) + " fillings",
             format("%.2f ms CPU with GL submission (logic %.1f µs, node tree %.1f µs); ", toMs(*submitted, "cpu_time"),
                    toMs(*update, "cpu_time") * 1e3, toMs(*tree, "cpu_time") * 1e3) +
                 format("%.0f draw calls; finished by the software rasteriser in %.1f ms wall",
                        submitted->value("drawCalls", 0.0), toMs(*finished, "real_time")),
             "< 1 ms CPU; draw calls bounded by batches"});
    }

    const nlohmann::json fill = readResults(dir, "bench_FillingBench");
    double worstMs = 0, lowestRatio = 1e9;
    std::string worstName;
    for (const nlohmann::json& r : fill) {
        const std::string name = r.value("name", "");
        // rfind with position 0 tests the prefix only. Results with fewer than 1000 candidates, or
        // without that counter, are left out.
        if (name.rfind("BM_WorstBoardFillingsKept/", 0) != 0 || r.value("candidates", 0.0) < 1000)
            continue;
        const double ms = toMs(r, "cpu_time");
        if (ms > worstMs)
            worstMs = ms, worstName = name.substr(name.find('/') + 1);
        // Tracked apart from the slowest time, so the two figures in the row may come from
        // different boards. A result without xLinear counts as 0 and pulls the minimum down to 0.
        lowestRatio = std::min(lowestRatio, r.value("xLinear", 0.0));
    }
    // The name stays empty when no result passed the filter or none had a time above zero; then
    // there is no row.
    if (!worstName.empty())
        rows.push_back({"fill detection, worst board of every large map, fillings kept",
                        format("slowest %.3f ms (", worstMs) + worstName +
                            format("); at least %.0f× the linear search", lowestRatio),
                        "< 0.25 ms, ≥ 50×"});

    const nlohmann::json board = readResults(dir, "bench_BoardFrameBench");
    for (const char* refresh : {"1", "2"}) {
        const nlohmann::json* r = find(board, std::string("BM_UpdateBoardScene/level:8/refresh:") + refresh);
        if (r)
            rows.push_back({std::string("board refresh, largest map, ") +
                                (refresh[0] == '1' ? "every block sprite new" : "every tile covered"),
                            format("%.1f µs", toMs(*r, "cpu_time") * 1e3), "well under a frame"});
    }

    const nlohmann::json startup = readResults(dir, "bench_StartupBench");
    for (const nlohmann::json& r : startup) {
        const std::string name = r.value("name", "");
        if (name.find("Process") == std::string::npos)
            continue;
        const std::string ratio =
            r.contains("x_floor") ? format(" (%.2f× a bare SDL + GLES program)", r.value("x_floor", 0.0)) : "";
        // substr drops the three characters of "BM_" and stops before the first slash, so a name
        // like "BM_ProcessMenu/iterations:5" becomes "ProcessMenu". Without a slash the length is
        // still far past the end, and the whole rest is taken.
        rows.push_back({"start-up as a process: " + name.substr(3, name.find('/') - 3),
                        format("%.0f ms", toMs(r, "real_time")) + ratio, "< 0.5 s to the main menu"});
    }

    std::string note;
    const long peakKb = sessionPeakKb(note);
    // A failed set-up returns -1 and prints as not measured, while 204800 KB prints as 200 MB with
    // any note after it.
    rows.push_back(
        {"peak memory, headless session (boot, 3 min autoplayed on the largest map, 2048×1536)",
         peakKb > 0 ? format("%.0f MB", peakKb / 1024.0) + (note.empty() ? "" : " (" + note + ")") : "not measured",
         "< 200 MB"});

    // The real executable in a real X window: a game on the largest map played by the autoplayer
    // at a phone's and a tablet's size, then the main menu left alone.
    {
        // The enclosing block bounds the server's life: its destructor stops Xvfb before the
        // background measurement further down starts.
        const benchtable::XvfbServer xvfb;
        struct WindowRun {
            const char* what;
            std::vector<std::string> args;
            double seconds;
            const char* budget;
        };
        const WindowRun runs[] = {
            {"window game, largest map, autoplayed, 1280×720 (Xvfb)",
             {"--size", "1280x720", "--level", "6", "--mode", "zen", "--autoplay"},
             20.0,
             "≤ 60 frames/s, p95 ≤ 1/60 s"},
            {"window game, largest map, autoplayed, 2048×1536 (Xvfb)",
             {"--device", "tablet-hd", "--level", "6", "--mode", "zen", "--autoplay"},
             20.0,
             "≤ 60 frames/s"},
        };
        for (const WindowRun& run : runs) {
            // Without a display no game is started; the default WindowMeasure has ok false, and
            // the row below takes its reason from the server.
            const benchtable::WindowMeasure m =
                xvfb.display().empty() ? benchtable::WindowMeasure{}
                                       : benchtable::WindowMeasure::run(xvfb.display(), run.args, run.seconds);
            if (!m.ok) {
                rows.push_back({run.what,
                                "not measured (" + (xvfb.display().empty() ? xvfb.problem() : m.problem) + ")",
                                run.budget});
                continue;
            }
            char measured[512];
            std::snprintf(measured, sizeof measured,
                          "%.1f frames/s; interval p50 %.1f p95 %.1f p99 %.1f max %.1f ms; %ld of %ld over 1/60 s; "
                          "%ld skipped as unchanged; %ld steps; %.0f %% CPU, %.1f ms CPU a frame (whole process)",
                          m.framesPerSecond(), m.p50Ms, m.p95Ms, m.p99Ms, m.maxMs, m.overOneStep, m.drawn,
                          m.skippedUnchanged, m.steps, m.cpuPercent(), m.cpuMsPerFrame());
            rows.push_back({run.what, measured, run.budget});
        }
        // The time runs from launch, so start-up work is spread over the ten seconds: 0.5 s of CPU
        // in all gives about 5 %.
        const benchtable::WindowMeasure menu = xvfb.display().empty()
                                                   ? benchtable::WindowMeasure{}
                                                   : benchtable::WindowMeasure::run(xvfb.display(), {}, 10.0);
        char idle[256];
        std::snprintf(idle, sizeof idle,
                      "%ld frames drawn, %ld steps, %.1f %% of a core (whole process, start-up included)", menu.drawn,
                      menu.steps, menu.cpuPercent());
        rows.push_back({"window on the main menu, left alone (Xvfb; 10 s from start)",
                        menu.ok ? std::string(idle)
                                : "not measured (" + (xvfb.display().empty() ? xvfb.problem() : menu.problem) + ")",
                        "< 5 % of a core once settled"});
    }

    // Set only now: the child processes above inherit this environment, and the games in the X
    // window would otherwise be told to draw offscreen. It must still come before run(), which
    // opens SDL in this process.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const benchtable::SessionMeasure session = benchtable::SessionMeasure::run();
    if (session.ok) {
        rows.push_back(
            {"window in the background",
             format("%.0f steps/s, %.1f %% of a core", session.backgroundFramesPerSecond, session.backgroundCpuPercent),
             "no steps, no frames"});
    } else {
        rows.push_back({"window in the background", "not measured (no window could be opened)", ""});
    }

    webRows(dir, rows);

    // Rows are collected first so that the table comes out in one piece, after the child processes
    // above have ended, in the order the rows were added.
    std::printf("\n| what | measured | budget |\n|---|---|---|\n");
    for (const Row& row : rows)
        std::printf("| %s | %s | %s |\n", row.what.c_str(), row.measured.c_str(), row.budget.c_str());
    return 0;
}
