// replay_log: plays tile logs (what the driver's tile-log writes) in the model alone (GamePlay).
//
//   replay_log [--state] LOG...        per log, the FNV-1a hash of the state it ends in and the
//                                      log's name; with --state, the state's text too
//   replay_log --save STEP RECORD LOG  plays LOG's first STEP steps and writes the game as a
//                                      saved-game record (SavedGameCodec's text) to RECORD
//   replay_log --resume RECORD STEP LOG  puts RECORD back into a new game of LOG's set-up and
//                                      plays LOG on from step STEP to its end
//
// --save and --resume print the hash of the state they leave the game in, as a log's line does,
// so a game saved on one processor and resumed on another can be compared with the whole log.
// Exit 0 when every game was played, 2 when a file could not be read or written or a record does
// not fit the log's game.

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "model/GameLog.h"
#include "model/GamePlay.h"
#include "savegame/SavedGameCodec.h"
#include "savegame/SavedGameModel.h"

namespace {

const char kUsage[] = "usage: replay_log [--state] LOG...\n"
                      "       replay_log --save STEP RECORD LOG\n"
                      "       replay_log --resume RECORD STEP LOG\n"
                      "(a log is what the driver's tile-log writes)\n";

int fail(const std::string& why)
{
    std::fprintf(stderr, "replay_log: %s\n", why.c_str());
    return 2;
}

std::optional<std::string> readFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool readLog(const char* path, GameLog& log, std::string& why)
{
    const std::optional<std::string> text = readFile(path);
    if (!text) {
        why = std::string("cannot open '") + path + "'";
        return false;
    }
    if (!GameLog::parse(*text, log, why)) {
        why = std::string("'") + path + "' is not a game log: " + why;
        return false;
    }
    return true;
}

// The log at `logPath` and a step of it (a whole number from 0 to its step count), for `option`.
bool readLogAndStep(const char* option, const char* stepText, const char* logPath, GameLog& log, int& step,
                    std::string& why)
{
    if (!readLog(logPath, log, why))
        return false;
    char* end = nullptr;
    const long value = std::strtol(stepText, &end, 10);
    if (!*stepText || *end || value < 0 || value > log.steps) {
        why = std::string(option) + ": '" + stepText + "' is not a step of '" + logPath + "' (0 to " +
              std::to_string(log.steps) + ")";
        return false;
    }
    step = static_cast<int>(value);
    return true;
}

void printHash(const GamePlay& game, const char* name)
{
    std::printf("0x%016" PRIx64 " %s\n", GamePlay::hashOf(game.canonicalState()), name);
}

int save(const char* stepText, const char* recordPath, const char* logPath)
{
    GameLog log;
    int step = 0;
    std::string why;
    if (!readLogAndStep("--save", stepText, logPath, log, step, why))
        return fail(why);
    GamePlay game(log.setup);
    game.replay(log, 0, step);
    SavedGame record;
    SavedGameModel::capture(SavedGameModel::partsOf(game), record);
    std::ofstream out(recordPath, std::ios::binary | std::ios::trunc);
    out << SavedGameCodec::encode(record) << '\n';
    if (!out.flush())
        return fail(std::string("cannot write '") + recordPath + "'");
    printHash(game, recordPath);
    return 0;
}

int resume(const char* recordPath, const char* stepText, const char* logPath)
{
    GameLog log;
    int step = 0;
    std::string why;
    if (!readLogAndStep("--resume", stepText, logPath, log, step, why))
        return fail(why);
    const std::optional<std::string> text = readFile(recordPath);
    if (!text)
        return fail(std::string("cannot open '") + recordPath + "'");
    SavedGame record;
    if (!SavedGameCodec::decode(text->substr(0, text->find('\n')), record, why))
        return fail(std::string("'") + recordPath + "' is not a saved game: " + why);
    GamePlay game(log.setup);
    const SavedGameModel::Parts parts = SavedGameModel::partsOf(game);
    why = SavedGameModel::misfit(record, parts);
    if (!why.empty())
        return fail(std::string("'") + recordPath + "' does not fit the game of '" + logPath + "': " + why);
    SavedGameModel::restore(record, parts);
    game.replay(log, step, log.steps);
    printHash(game, logPath);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--save") == 0)
        return save(argv[2], argv[3], argv[4]);
    if (argc == 5 && std::strcmp(argv[1], "--resume") == 0)
        return resume(argv[2], argv[3], argv[4]);
    bool showState = false;
    int played = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--state") == 0) {
            showState = true;
            continue;
        }
        if (argv[i][0] == '-' && argv[i][1] == '-') {
            std::fputs(kUsage, stderr);
            return 2;
        }
        GameLog log;
        std::string why;
        if (!readLog(argv[i], log, why))
            return fail(why);
        GamePlay game(log.setup);
        game.replay(log);
        printHash(game, argv[i]);
        if (showState)
            std::printf("%s\n", game.canonicalState().c_str());
        ++played;
    }
    if (played == 0) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    return 0;
}
