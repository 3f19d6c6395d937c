#pragma once

namespace bot {

// How fast the autoplayers move, in frames of 1/60 s (the game's steps): the scene's autoplayer
// and the model's player keep one pace, so their games compare.
struct PlayerPace {
    // Frames the player "thinks" between two moves; a person needs about a third of a second.
    static constexpr int kThinkFrames = 20;
    // Frames to wait when the figure fits nowhere: fillings being removed will free tiles, and
    // the figure timeout brings another figure.
    static constexpr int kNoRoomFrames = 30;
};

} // namespace bot
