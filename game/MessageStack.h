#pragma once

#include <limits>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/LabelBitmap.h"
#include "engine/nodes/Node.h"

// Keeps the game's floating messages from printing over each other. A message first holds the
// middle of the screen, then rests in the strip along the bottom edge: a new one waits until the
// middle is free, and rests above whatever already rests at the bottom while it is there. It
// knows the labels by what the scene tells it (each message, the scroll tip, the board-cleared
// pair); a label taken off the screen (its end, a cleared board, a restart) frees its place at
// once. Labels are kept alive while known.
class MessageStack : public eng::Node {
public:
    static constexpr float kForever = std::numeric_limits<float>::infinity();
    // Space between two messages resting one above the other.
    static constexpr float kGap = 4.0f;

    static MessageStack* create();

    bool init() override;

    // Seconds from now until no known label holds the middle of the screen.
    float waitForMiddle() const;
    // `label` holds the middle from `delay` seconds from now, for `seconds`.
    void holdMiddle(eng::LabelBitmap* label, float delay, float seconds);
    // Where a message rests at the bottom: its centre y, and how much later than asked it must
    // go there (0 when there is room at once).
    struct Resting {
        float centreY;
        float extraWait;
    };
    // Takes for `label` the lowest band `height` tall, centred at or above `preferredY` and
    // reaching no higher than `ceiling`, that is free for `seconds` from `delay` seconds from now,
    // or if there is no such band then, from the first moment after when there is.
    Resting takeBottom(eng::LabelBitmap* label, float preferredY, float height, float ceiling, float delay,
                       float seconds);
    // `label` rests with its centre at `centreY`, `height` tall, over that time.
    void holdBottom(eng::LabelBitmap* label, float centreY, float height, float delay, float seconds);
    // Whether a label with this text is on show or waiting, and has not yet gone to the bottom.
    bool waitsOrHoldsMiddle(const std::string& text) const;

    // The clock the holds are measured on; forgets holds that have ended or lost their label.
    void update(float dtSeconds) override;

protected:
    ~MessageStack() override = default;

private:
    struct Hold {
        eng::RefPtr<eng::LabelBitmap> label;
        bool middle;
        float from, until; // on mClock
        float bottom, top; // band in window y (bottom holds)
    };
    void add(const Hold& hold);
    // The lowest fitting centre over [from, until] on mClock, or a negative value for none.
    float lowestFreeCentre(float preferredY, float height, float ceiling, float from, float until) const;
    void forgetGone();

    std::vector<Hold> mHolds;
    float mClock = 0.0f;
};
