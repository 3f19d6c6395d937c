#pragma once

// A dump as a replay must reproduce it: without the autoplayer's counts (a recording holds the
// touches the autoplayer made, not the autoplayer) and without the audio journal's numbering,
// which runs on across the runs of one process.

#include <nlohmann/json.hpp>

namespace testsupport {

inline nlohmann::json replayedState(nlohmann::json dump)
{
    dump.erase("autoplay");
    for (nlohmann::json& call : dump.at("audio")) {
        call.erase("sequence");
        call.erase("id");
    }
    return dump;
}

} // namespace testsupport
