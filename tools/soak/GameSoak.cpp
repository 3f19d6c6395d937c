// Plays the game for a long time with a seeded random player of every screen (SoakPlayer) through
// the headless driver, drawing only on demand, and checks after every frame what must always hold
// (SoakInvariants). When the application ends (back on the main menu) it is started again on the
// same data folder, as a player would, and the store must open holding what the game saved.
// Memory must stay flat: the peak resident size of the run's second half may exceed the peak of
// its first half (after a warm-up of a tenth of the events) by at most --rss-growth-mb. Peaks,
// because the size swings with the window of each start and with the heap's free space; a leak
// lifts every later peak.
//
// Usage: game_soak [--events N] [--seed S] [--replay FILE] [--rss-growth-mb M]
// A failure prints the seed, the event number and the rule broken, and writes FILE (default
// game-soak-replay.txt): the driver script of the program start that failed, events so far, which
// `tessarix --headless --data DIR --script FILE` replays, DIR being FILE.data, the saved settings
// that start began with. Exit 0 when every check held, 1 on a failure, 2 for a bad command line.

#include "SoakInvariants.h"
#include "SoakPlayer.h"

#include "app/GameContainer.h"
#include "driver/AppFactory.h"
#include "driver/Driver.h"
#include "driver/ProgramStart.h"
#include "driver/RecordingOrigin.h"
#include "engine/director/Director.h"
#include "engine/host/InputRecorder.h"
#include "engine/store/KeyValueStore.h"
#include "inspect/RunningGame.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using soak::SoakPlayer;

struct Device {
    int width;
    int height;
    float diagonalInches;
};
// The desktop's device presets: every resource set and both board layouts. The level catalogue is
// built once per process for the first display's class (phones below 6.5 inches, tablets above),
// so one run keeps to one class, as a replay in a new process would have it: odd seeds play
// phones, even seeds tablets.
constexpr Device kPhones[] = {{480, 320, 3.5f}, {800, 480, 4.0f}, {854, 480, 4.0f}, {1280, 720, 4.7f}};
constexpr Device kTablets[] = {{1280, 800, 10.1f}, {1024, 768, 9.7f}, {2048, 1536, 9.7f}};

struct Options {
    long events = 10000;
    unsigned long long seed = 1;
    std::string replayPath = "game-soak-replay.txt";
    double rssGrowthMb = 64.0;
};

int usage(const std::string& message)
{
    std::fprintf(stderr,
                 "game_soak: %s\nusage: game_soak [--events N] [--seed S] [--replay FILE] [--rss-growth-mb M]\n",
                 message.c_str());
    return 2;
}

bool parse(int argc, char** argv, Options& options, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) {
            error = "missing value after " + flag;
            return false;
        }
        const std::string value = argv[++i];
        char* end = nullptr;
        if (flag == "--events") {
            options.events = std::strtol(value.c_str(), &end, 10);
            if (*end || options.events < 1 || options.events > 100000000) {
                error = "--events takes a whole number from 1 to 100000000";
                return false;
            }
        } else if (flag == "--seed") {
            options.seed = std::strtoull(value.c_str(), &end, 10);
            if (*end || value.empty() || value[0] == '-') {
                error = "--seed takes a whole number from 0 up";
                return false;
            }
        } else if (flag == "--replay") {
            options.replayPath = value;
            if (value.empty()) {
                error = "--replay needs a file";
                return false;
            }
        } else if (flag == "--rss-growth-mb") {
            options.rssGrowthMb = std::strtod(value.c_str(), &end);
            if (*end || !(options.rssGrowthMb > 0.0)) {
                error = "--rss-growth-mb takes a number of megabytes above 0";
                return false;
            }
        } else {
            error = "unknown flag " + flag;
            return false;
        }
    }
    return true;
}

double residentMb()
{
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// What the game keeps in the store, as the container holds it in memory: after a new start it
// must read back the same.
struct SavedState {
    std::int64_t overallScore = 0;
    std::int64_t overallCover = 0;
    double overallTime = 0.0;
    bool musicOn = false;
    bool effectsOn = false;

    static SavedState of(const GameContainer& game)
    {
        return {game.overallScore, game.overallCover, game.overallTime, game.musicOn, game.effectsOn};
    }
    std::string differsFrom(const SavedState& other) const
    {
        std::ostringstream text;
        if (overallScore != other.overallScore)
            text << " overall score " << other.overallScore << " read back as " << overallScore << ";";
        if (overallCover != other.overallCover)
            text << " overall cover " << other.overallCover << " read back as " << overallCover << ";";
        if (overallTime != other.overallTime)
            text << " overall time " << other.overallTime << " read back as " << overallTime << ";";
        if (musicOn != other.musicOn)
            text << " music switch read back " << (musicOn ? "on" : "off") << ";";
        if (effectsOn != other.effectsOn)
            text << " effects switch read back " << (effectsOn ? "on" : "off") << ";";
        return text.str();
    }
};

class Soak {
public:
    explicit Soak(const Options& options) : mOptions(options), mRandom(options.seed) {}

    int run()
    {
        char scratch[] = "/tmp/tessarix-game-soak-XXXXXX";
        if (!mkdtemp(scratch))
            return usage("cannot make a scratch folder in /tmp");
        mDataDir = scratch;
        mStartCopy = mDataDir + "-start";
        fs::create_directories(mStartCopy);

        const auto began = std::chrono::steady_clock::now();
        SoakPlayer* player = nullptr;
        std::unique_ptr<SoakPlayer> players;
        const long warmUp = std::max(1L, mOptions.events / 10);
        for (long event = 1; event <= mOptions.events; ++event) {
            if (!mDriver) {
                std::string fault = startProgram();
                if (!fault.empty())
                    return fail(event, fault);
                players = std::make_unique<SoakPlayer>(mRandom(), mDevice.width, mDevice.height);
                player = players.get();
            }
            const std::string line = player->next();
            const driver::RunResult result = mDriver->run(line);
            if (!mFault.empty())
                return fail(event, mFault + " (in the frames of `" + line + "`)");
            if (!result.ok && !harmless(result.message))
                return fail(event, "`" + line + "` was refused: " + result.message);
            if (eng::Director::shared().hasEnded()) {
                std::string fault = stopProgram();
                if (!fault.empty())
                    return fail(event, fault);
            }
            if (event >= warmUp && (event % 100 == 0 || event == mOptions.events))
                measure(event);
            if (event % std::max(1L, mOptions.events / 10) == 0 || event == mOptions.events)
                progress(event, began);
        }
        if (mDriver) {
            std::string fault = stopProgram();
            if (!fault.empty())
                return fail(mOptions.events, fault);
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        std::printf("game_soak: %ld events, %ld frames, %ld program starts, %ld games, %ld fillings, best score %d, "
                    "%.0f events/s, %.1f game-seconds/s; peak resident %.1f MB in the first half, "
                    "%.1f MB in the second\n",
                    mOptions.events, mFrames, mStarts, mGames, mInvariants.fillingsSeen(), mInvariants.bestScore(),
                    mOptions.events / seconds, mFrames / 60.0 / seconds, mFirstPeak, mSecondPeak);
        fs::remove_all(mDataDir);
        fs::remove_all(mStartCopy);
        if (mSecondPeak - mFirstPeak > mOptions.rssGrowthMb) {
            std::fprintf(stderr,
                         "game_soak: FAILED (seed %llu): memory grew by %.1f MB from the first half to the second "
                         "(limit %.0f MB)\n",
                         mOptions.seed, mSecondPeak - mFirstPeak, mOptions.rssGrowthMb);
            return 1;
        }
        return 0;
    }

private:
    // Refusals a random player runs into by playing, which the game must survive: a trace whose
    // game ended under it, and a game asked for while a quit (a back key on the main menu, taken
    // at the next frame) was on its way.
    static bool harmless(const std::string& message)
    {
        return message.find("the game ended during the trace") != std::string::npos ||
               message.find("the app has quit") != std::string::npos;
    }

    std::string startProgram()
    {
        mDevice =
            mOptions.seed % 2 ? kPhones[mRandom() % std::size(kPhones)] : kTablets[mRandom() % std::size(kTablets)];
        driver::ProgramStart::prepare(mDataDir, mDevice.diagonalInches);
        eng::KeyValueStore& store = eng::KeyValueStore::shared();
        if (!store.isPersistent())
            return "the store did not open on " + mDataDir;
        const SavedState read = SavedState::of(*GameContainer::singleton());
        if (mStarts > 0) {
            const std::string differs = read.differsFrom(mSaved);
            if (!differs.empty())
                return "the store does not hold what was saved:" + differs;
        }
        // What this start begins with, for the replay of a failure in it.
        fs::remove_all(mStartCopy);
        fs::create_directories(mStartCopy);
        if (fs::exists(store.path()))
            fs::copy_file(store.path(), mStartCopy + "/" + eng::KeyValueStore::fileName());

        const std::int64_t gameSeed = static_cast<std::int64_t>(mRandom() % 1000000000);
        mRecorder = std::make_unique<eng::InputRecorder>();
        // Its origin too: the replay runs on the copy of this start's folder, which holds the
        // same saved game.
        mRecorder->begin(gameSeed, mDevice.width, mDevice.height, mDevice.diagonalInches,
                         driver::RecordingOrigin::lines());
        mInvariants.forget();

        driver::Driver::Options options;
        options.width = mDevice.width;
        options.height = mDevice.height;
        options.out = &mDumps;
        options.drawEveryFrame = false;
        options.recorder = mRecorder.get();
        options.afterFrame = [this] { afterFrame(); };
        options.boot = driver::AppFactory::boot(GameApp::Settings{gameSeed});
        mDriver = std::make_unique<driver::Driver>(options);
        std::string error;
        if (!mDriver->boot(error))
            return "the game did not start: " + error;
        ++mStarts;
        return {};
    }

    // Ends the program as a process exit would: the scenes go, the store is closed (flushed).
    std::string stopProgram()
    {
        mSaved = SavedState::of(*GameContainer::singleton());
        mDriver.reset();
        eng::KeyValueStore::shared().close();
        return {};
    }

    // One sample of the resident size, into the peak of the half of the run it belongs to.
    void measure(long event)
    {
        const double rss = residentMb();
        double& peak = event <= mOptions.events / 2 ? mFirstPeak : mSecondPeak;
        peak = std::max(peak, rss);
    }

    void afterFrame()
    {
        ++mFrames;
        if (!mFault.empty())
            return;
        mFault = mInvariants.check();
        eng::Scene* scene = eng::Director::shared().runningScene();
        if (scene != mLastScene) {
            mLastScene = scene;
            mGames += inspect::RunningGame::layer() ? 1 : 0;
        }
    }

    int fail(long event, const std::string& fault)
    {
        std::fprintf(stderr, "game_soak: FAILED at event %ld (seed %llu, program start %ld): %s\n", event,
                     mOptions.seed, mStarts, fault.c_str());
        if (mRecorder) {
            mRecorder->line("# the failing event ends here: the rule broke in its frames");
            const std::string data = mOptions.replayPath + ".data";
            std::error_code ignored;
            fs::remove_all(data, ignored);
            fs::copy(mStartCopy, data, ignored);
            mRecorder->setPath(mOptions.replayPath);
            const std::string error = mRecorder->save();
            if (error.empty())
                std::fprintf(stderr,
                             "game_soak: replay it with: tessarix --headless --data %s --script %s (the replay "
                             "saves into that folder: copy it to replay twice)\n",
                             data.c_str(), mOptions.replayPath.c_str());
            else
                std::fprintf(stderr, "game_soak: %s\n", error.c_str());
        }
        return 1;
    }

    void progress(long event, std::chrono::steady_clock::time_point began)
    {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        std::printf("%ld events, %.0f events/s, %ld program starts, %ld fillings, resident %.1f MB\n", event,
                    event / seconds, mStarts, mInvariants.fillingsSeen(), residentMb());
        std::fflush(stdout);
    }

    Options mOptions;
    std::mt19937_64 mRandom;
    std::string mDataDir;
    std::string mStartCopy;
    Device mDevice{};
    double mFirstPeak = 0.0;
    double mSecondPeak = 0.0;
    std::unique_ptr<eng::InputRecorder> mRecorder;
    std::unique_ptr<driver::Driver> mDriver;
    std::ostringstream mDumps;
    soak::SoakInvariants mInvariants;
    SavedState mSaved;
    std::string mFault;
    eng::Scene* mLastScene = nullptr;
    long mStarts = 0;
    long mGames = 0;
    long mFrames = 0;
};

} // namespace

int main(int argc, char** argv)
{
    Options options;
    std::string error;
    if (!parse(argc, argv, options, error))
        return usage(error);
    return Soak(options).run();
}
