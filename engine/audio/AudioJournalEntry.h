#pragma once

#include <cstdint>
#include <string>

namespace eng {

// One call made to the AudioEngine, as tests and the driver's state dump read it.
struct AudioJournalEntry {
    uint64_t sequence = 0; // counts every call since start, so a trimmed journal shows its gap
    std::string call; // the method name: "playEffect", "pauseBackgroundMusic", ...
    std::string path; // the full path given, "" for calls without one
    bool loop = false; // the loop flag of the play calls
    float volume = 0.0f; // the volume that applies: the new one for the volume setters, the
                         // effects or music volume for the other calls
    unsigned id = 0; // the effect id returned by playEffect or given to stopEffect
    bool ok = true; // false when the call could not do its work (missing file, ...)
};

} // namespace eng
