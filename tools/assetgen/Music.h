#pragma once

#include <string>
#include <vector>

namespace assetgen {

// The background music: a calm loop of soft pads, a slow bell arpeggio and a quiet bass. It is
// rendered round a circle, so every note and echo that runs past the end comes back in at the
// start and the loop point has no seam; its ends are a whisper, so a player that leaves a gap
// between repeats still does not click.
class Music {
public:
    static constexpr const char* kPath = "sounds/blue_planet_full_loop.mp3";
    static constexpr int kRate = 44100;

    // Interleaved stereo samples of one loop.
    static std::vector<float> render();
    static float loopSeconds();
    static bool write(const std::string& fullPath);
};

} // namespace assetgen
