// replay_log LOG...: plays each tile log in the model alone (GamePlay) and prints, per log, the
// FNV-1a hash of the state it ends in and the log's name; with --state, the state's text too.
// Exit 0 when every log was played, 2 when one could not be read.

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "model/GameLog.h"
#include "model/GamePlay.h"

int main(int argc, char** argv)
{
    bool showState = false;
    int played = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--state") == 0) {
            showState = true;
            continue;
        }
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "replay_log: cannot open '%s'\n", argv[i]);
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        GameLog log;
        std::string why;
        if (!GameLog::parse(text.str(), log, why)) {
            std::fprintf(stderr, "replay_log: '%s' is not a game log: %s\n", argv[i], why.c_str());
            return 2;
        }
        GamePlay game(log.setup);
        game.replay(log);
        const std::string state = game.canonicalState();
        std::printf("0x%016" PRIx64 " %s\n", GamePlay::hashOf(state), argv[i]);
        if (showState)
            std::printf("%s\n", state.c_str());
        ++played;
    }
    if (played == 0) {
        std::fprintf(stderr, "usage: replay_log [--state] LOG...  (a log is what the driver's tile-log writes)\n");
        return 2;
    }
    return 0;
}
