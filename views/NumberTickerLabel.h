#pragma once

#include <string>

#include "engine/nodes/LabelBitmap.h"

// A bitmap-font label showing one number through a printf format ("%08d", "%d%%"), which can
// roll towards a new number: fast at first, slowing down as it nears the target. The roll stands
// still while the game is paused and goes on afterwards.
class NumberTickerLabel : public eng::LabelBitmap {
public:
    // A label showing `value` in `fontFile`, autoreleased, its per-frame update scheduled; null
    // when the font cannot be loaded. `format` holds exactly one int conversion.
    static NumberTickerLabel* labelWithValue(int value, const std::string& fontFile, const std::string& format);

    bool initWithValue(int value, const std::string& fontFile, const std::string& format);

    // Shows `value` now and ends any roll, a paused one too, so the roll cannot bring back an
    // older number (the text is rebuilt only when the value changes).
    void setValue(int value);
    // Rolls from the value shown now to `target` over `duration` seconds. A target equal to the
    // shown value does not roll.
    void rollToValue(int target, float duration);

    // Advances a roll; nothing while the game is paused.
    void update(float dtSeconds) override;

    // How far a roll has come at progress t in [0, 1]: an exponential ease-out, exactly 1 at 1.
    static float rollFraction(float t);

    // The text `format` gives for `value` (at most 63 characters).
    static std::string formatValue(const std::string& format, int value);

    float mDuration = 0.0f;
    float mElapsed = 0.0f;
    int mStartValue = 0;
    int mTargetValue = 0;
    float mDelta = 0.0f;
    int mShownValue = 0;
    bool mRolling = false;
    std::string mFormat;

private:
    // The text for `value`, leaving a roll as it is.
    void show(int value);
};
