#include "driver/GameCommands.h"

#include "app/DisplayGlobals.h"
#include "board/Board.h"
#include "driver/CommandRegistry.h"
#include "driver/Driver.h"
#include "driver/RecordingOrigin.h"
#include "driver/StopSignal.h"
#include "engine/base/Log.h"
#include "engine/base/NumberParser.h"
#include "engine/director/Director.h"
#include "game/GameScene.h"
#include "inspect/GameLaunch.h"
#include "inspect/RunningGame.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>

namespace driver {
namespace {

// The finger a trace uses, clear of the small ids scripts pick and of the driver's own.
constexpr int kTraceId = 1000010;

// The same whole numbers as the command line's flags: digits and an optional '-', nothing else.
std::optional<long> parseWhole(const std::string& text, long low, long high)
{
    const std::optional<long long> value = eng::NumberParser::whole(text, low, high);
    return value ? std::optional<long>(static_cast<long>(*value)) : std::nullopt;
}

// "C,R": a column and a row; either may lie off the board, to trace there on purpose.
std::optional<std::pair<int, int>> parseTile(const std::string& text)
{
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos)
        return std::nullopt;
    const std::optional<long> column = parseWhole(text.substr(0, comma), -10000, 10000);
    const std::optional<long> row = parseWhole(text.substr(comma + 1), -10000, 10000);
    if (!column || !row)
        return std::nullopt;
    return std::make_pair(static_cast<int>(*column), static_cast<int>(*row));
}

std::string usageError(const CommandRegistry& registry, const ScriptLine& line, const std::string& what)
{
    return what + "; write: " + registry.usage(line.command);
}

// The command line's limits for --size and --diagonal.
constexpr long kMaxSide = 16384;
constexpr float kMaxDiagonal = 100.0f;

// Lines that change the game by other means than input: a recording keeps them as they stand.
constexpr CommandRegistry::Traits kKeptLine{false, true};
// The same, and at the top of a script they run before the application starts.
constexpr CommandRegistry::Traits kSetupLine{true, true};
// At the top of a script they run before the application starts, and a recording drops them.
constexpr CommandRegistry::Traits kOriginLine{true, false};

} // namespace

void GameCommands::registerAll(CommandRegistry& registry, std::shared_ptr<GameApp::Settings> launch)
{
    registry.add(
        "game", "game LEVEL hunger|zen|time [MINUTES]",
        [](Driver& driver, const ScriptLine& line) -> std::string {
            inspect::GameLaunch::Choice choice;
            const std::size_t count = line.args.size();
            std::optional<long> level = count >= 2 ? parseWhole(line.args[0], 1, 1000) : std::nullopt;
            if (!level || count > 3 || !inspect::GameLaunch::parseMode(line.args[1], choice.mode))
                return usageError(driver.commands(), line, "game wants a level number and a mode");
            choice.level = static_cast<int>(*level);
            if (count == 3) {
                std::optional<long> minutes = parseWhole(line.args[2], 1, 1000);
                if (choice.mode != GameContainer::GAME_TYPE_TIME_ATTACK)
                    return usageError(driver.commands(), line, "only time attack takes minutes (4, 6 or 8)");
                if (!minutes)
                    return usageError(driver.commands(), line, "the minutes are a whole number: 4, 6 or 8");
                choice.minutes = static_cast<int>(*minutes);
            }
            // A quit is final: a game asked for after it, even in the same frame, would never show.
            const char* const quit = "the app has quit (the back key on the main menu quits it, also from the "
                                     "background), so no game can start; ask for the game before the key";
            eng::Director& director = eng::Director::shared();
            if (director.hasEnded())
                return quit;
            std::string problem = inspect::GameLaunch::start(choice);
            if (!problem.empty())
                return problem;
            // The new scene takes the stage at the start of the next frame.
            driver.advanceFrames(1);
            return director.hasEnded() ? quit : std::string();
        },
        kKeptLine);

    // The window and display: at the top of a script the ones the game starts in, later a size
    // change (a phone turned, a window resized); the resource set and the layout follow them.
    registry.add(
        "window", "window WIDTHxHEIGHT [DIAGONAL]",
        [](Driver& driver, const ScriptLine& line) -> std::string {
            const std::string size = line.args.empty() ? std::string() : line.args[0];
            const std::size_t x = size.find('x');
            const auto side = [](const std::string& text) { return eng::NumberParser::whole(text, 1, kMaxSide); };
            const auto width = x == std::string::npos ? std::nullopt : side(size.substr(0, x));
            const auto height = x == std::string::npos ? std::nullopt : side(size.substr(x + 1));
            // -1: the line names no diagonal and the one the command line gave stays.
            float diagonal = -1.0f;
            bool diagonalOk = line.args.size() == 1;
            if (line.args.size() == 2) {
                // As --diagonal reads it: above 0 as the float it becomes.
                const std::optional<float> inches = eng::NumberParser::positiveFloat(line.args[1], kMaxDiagonal);
                diagonalOk = inches.has_value();
                diagonal = inches.value_or(-1.0f);
            }
            if (!width || !height || !diagonalOk)
                return usageError(driver.commands(), line,
                                  "window wants a size in pixels (sides 1 to " + std::to_string(kMaxSide) +
                                      ") and may take the display diagonal in inches (above 0, up to 100)");
            if (!driver.isBooted() && diagonal > 0.0f)
                TESSARI_GLOBAL_DISPLAY_DIAGONAL = diagonal;
            // Once the game runs, a size change as a host reports one: laid out at once.
            return driver.setWindow(static_cast<int>(*width), static_cast<int>(*height),
                                    driver.isBooted() ? std::max(diagonal, 0.0f) : 0.0f);
        },
        kSetupLine);

    registry.add("tile-log", "tile-log FILE", [](Driver& driver, const ScriptLine& line) -> std::string {
        if (line.rest.empty())
            return usageError(driver.commands(), line, "tile-log wants a file name");
        const GameScene* game = inspect::RunningGame::layer();
        if (!game)
            return "tile-log needs a game on screen; start one with `game LEVEL MODE` or --level N --mode M";
        if (game->mInputLog.broken)
            return "the game on screen was resumed from a saved game or built again for another window, so its "
                   "tile log does not begin with it; start a new game to log one";
        return driver.writeFile(line.rest, game->mInputLog.text(), "the tile log");
    });

    registry.add("trace", "trace C,R C,R ...", [](Driver& driver, const ScriptLine& line) -> std::string {
        if (line.args.empty())
            return usageError(driver.commands(), line, "trace wants at least one tile C,R");
        std::vector<std::pair<int, int>> tiles;
        for (const std::string& arg : line.args) {
            std::optional<std::pair<int, int>> tile = parseTile(arg);
            if (!tile)
                return usageError(driver.commands(), line, "'" + arg + "' is not a tile COLUMN,ROW");
            tiles.push_back(*tile);
        }
        if (!inspect::RunningGame::layer())
            return "trace needs a game on screen; start one with `game LEVEL MODE` or --level N --mode M";
        const eng::Director& director = eng::Director::shared();
        if (director.isInTransition())
            return "a scene change is fading and takes no touches; let it finish (frames 30) before tracing";
        eng::Point view;
        for (std::size_t i = 0; i < tiles.size() && !StopSignal::pending(); ++i) {
            // Asked again at every step: the game may have ended, a cleared board moved the board.
            GameScene* game = inspect::RunningGame::layer();
            if (!game) {
                driver.touch(eng::TouchPhase::Ended, {{kTraceId, view}});
                return "the game ended during the trace, before tile " + line.args[i];
            }
            view = director.convertToUI(inspect::RunningGame::tileCentre(*game, tiles[i].first, tiles[i].second));
            std::string error =
                driver.touch(i == 0 ? eng::TouchPhase::Began : eng::TouchPhase::Moved, {{kTraceId, view}});
            if (!error.empty())
                return error;
            driver.advanceFrames(1);
        }
        // Stopped: the run ends as it stands, without the lift a finished trace would make.
        if (StopSignal::pending())
            return {};
        std::string error = driver.touch(eng::TouchPhase::Ended, {{kTraceId, view}});
        if (!error.empty())
            return error;
        driver.advanceFrames(1);
        return {};
    });

    registry.add(
        "seed", "seed N",
        [launch](Driver& driver, const ScriptLine& line) -> std::string {
            // 64-bit on every processor, so a recording's seed reads back on a phone too.
            const std::optional<long long> seed =
                line.args.size() == 1 ? eng::NumberParser::whole(line.args[0], INT64_MIN, INT64_MAX) : std::nullopt;
            if (!seed)
                return usageError(driver.commands(), line, "seed wants one whole number");
            launch->seed = static_cast<std::int64_t>(*seed);
            if (driver.isBooted())
                GameApp::useSeed(launch->seed);
            return {};
        },
        kSetupLine);

    // A recording's origin, checked before the application starts (and resumes a saved game). A
    // new recording writes its own, so these lines are not kept in it.
    const auto originLine = [](const char* name, std::string (*check)(const std::string&)) {
        return [name, check](Driver& driver, const ScriptLine& line) -> std::string {
            if (line.args.size() != 1)
                return usageError(driver.commands(), line, std::string(name) + " wants one word");
            if (driver.isBooted())
                return std::string(name) + " is checked before the game starts: put it at the top of the script";
            const std::string refused = check(line.args[0]);
            if (refused.empty())
                return {};
            if (!driver.forced())
                return refused;
            eng::logWarning("--force: %s", refused.c_str());
            return {};
        };
    };
    registry.add("version", "version V", originLine("version", RecordingOrigin::checkVersion), kOriginLine);
    registry.add("saved-game", "saved-game DIGEST|none", originLine("saved-game", RecordingOrigin::checkSavedGame),
                 kOriginLine);
}

} // namespace driver
