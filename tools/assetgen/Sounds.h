#pragma once

#include <string>
#include <vector>

namespace assetgen {

// The ten short effects, synthesised: each is a few notes and noise bursts shaped for its moment.
class Sounds {
public:
    enum Kind {
        FigureAccepted, // a traced figure becomes a block: a light two-note chime
        InvalidTile, // the finger left the free tiles: a low, short bip-bop
        FillingCreated, // a rectangle closed: a playful rising arpeggio
        FillingRemoved, // the line swept a filling away: sparkle and a bright chord
        MenuClick, // a soft, short click
        BoardCleared, // every tile covered: a burst of glassy shards over a chord
        SoftLose, // time is up, coverage low: a gentle falling phrase
        Success, // time is up, coverage good: a happy phrase with a closing chord
        Stinger, // a new best or an unlock: a swelling brass-like chord and a hit
    };

    struct Effect {
        std::string path;
        Kind kind;
    };

    static const std::vector<Effect>& effects();
    static std::vector<float> render(Kind kind, int rate);
    static bool write(const Effect& effect, const std::string& fullPath);

    static constexpr int kRate = 44100;
};

} // namespace assetgen
