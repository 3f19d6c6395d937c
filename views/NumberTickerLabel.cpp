/*
 * Shows a number as text and recomputes it on each frame of a roll from the start value, signed
 * difference and elapsed time, so rounding does not build up. After initialisation, number changes
 * go through show, which keeps mShownValue and the text in step.
 */
#include "views/NumberTickerLabel.h"

#include <cmath>
#include <cstdio>

#include "app/GameContainer.h"

NumberTickerLabel* NumberTickerLabel::labelWithValue(int value, const std::string& fontFile, const std::string& format)
{
    NumberTickerLabel* label =
        eng::createWith<NumberTickerLabel>(&NumberTickerLabel::initWithValue, value, fontFile, format);
    if (label)
        label->scheduleUpdate();
    return label;
}

bool NumberTickerLabel::initWithValue(int value, const std::string& fontFile, const std::string& format)
{
    if (!LabelBitmap::init(formatValue(format, value), fontFile))
        return false;
    mFormat = format;
    mShownValue = value;
    return true;
}

std::string NumberTickerLabel::formatValue(const std::string& format, int value)
{
    char text[64];
    std::snprintf(text, sizeof text, format.c_str(), value);
    return text;
}

void NumberTickerLabel::setValue(int value)
{
    mRolling = false;
    show(value);
}

void NumberTickerLabel::show(int value)
{
    if (value == mShownValue)
        return;
    mShownValue = value;
    setString(formatValue(mFormat, value));
}

void NumberTickerLabel::rollToValue(int target, float duration)
{
    mStartValue = mShownValue;
    mTargetValue = target;
    mDuration = duration;
    mElapsed = 0.0f;
    mDelta = static_cast<float>(target - mStartValue);
    // Both ends are whole numbers, so this threshold only rules out a zero difference.
    mRolling = std::fabs(mDelta) > 0.01f;
    show(mStartValue);
}

float NumberTickerLabel::rollFraction(float t)
{
    // At t = 1 the power still leaves 1/1024, hence the exact case.
    return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
}

void NumberTickerLabel::update(float dtSeconds)
{
    if (GameContainer::singleton()->isPaused || !mRolling)
        return;
    mElapsed += dtSeconds;
    // A zero duration ends here, before the division below.
    if (mElapsed >= mDuration) {
        show(mTargetValue);
        mRolling = false;
        return;
    }
    const float f = rollFraction(mElapsed / mDuration);
    // The cast drops the fraction: halfway from 0 to 100, f is 0.96875 and 96 shows.
    show(mStartValue + static_cast<int>(f * mDelta));
}
