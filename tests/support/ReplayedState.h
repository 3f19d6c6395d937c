#pragma once

// A dump as a replay must reproduce it: without the autoplayer's counts (a recording holds the
// touches the autoplayer made, not the autoplayer), without the audio journal's numbering, which
// runs on across the runs of one process, and without whether each call found the sound device
// free: the device plays in real time, so under load an effect may find every channel still busy;
// of the frame statistics only the simulation steps, since a window draws and times its frames
// where a replay just steps.

#include <nlohmann/json.hpp>

namespace testsupport {

inline nlohmann::json replayedState(nlohmann::json dump)
{
    dump.erase("autoplay");
    if (dump.contains("frameStats"))
        dump["frameStats"] = {{"steps", dump["frameStats"].at("steps")}};
    for (nlohmann::json& call : dump.at("audio")) {
        call.erase("sequence");
        call.erase("id");
        call.erase("ok");
    }
    return dump;
}

} // namespace testsupport
