/*
 * Builds sound by adding harmonic tones and filtered noise into one float buffer, then shaping the
 * result. tone() and noise() turn seconds into sample positions and mix through add(), which alone
 * decides what happens beyond the ends. echo(), normalise() and fadeEnds() rewrite the whole
 * buffer in place, so they belong after the sounds they should affect.
 */
#include "tools/assetgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace assetgen {

namespace {

constexpr float kTwoPi = 6.28318530718f;

} // namespace

float midiHz(int note)
{
    // Twelve notes double the frequency: note 81 gives 880 Hz. The float divisor keeps the
    // fraction between octaves.
    return 440.0f * std::pow(2.0f, (note - 69) / 12.0f);
}

Voice makeVoice(float attack, float decay, float sustain, float release, std::initializer_list<float> partials)
{
    Voice v;
    v.attack = attack;
    v.decay = decay;
    v.sustain = sustain;
    v.release = release;
    std::size_t k = 0;
    // Amplitudes beyond the sixth are ignored.
    for (float amp : partials)
        if (k < std::size(v.partials))
            v.partials[k++] = amp;
    // Clears the default first harmonic as well, so an empty list gives a silent voice.
    std::fill(v.partials + k, std::end(v.partials), 0.0f);
    return v;
}

Synth::Synth(int rate, float seconds, bool wrap)
    : mRate(rate), mWrap(wrap), mSamples(static_cast<size_t>(std::lround(seconds * rate)), 0.0f)
{}

void Synth::add(long index, float v)
{
    long n = static_cast<long>(mSamples.size());
    if (mWrap) {
        // The remainder keeps the sign of the index, so -3 in a buffer of 10 stays -3 and becomes
        // 7 below. The buffer must not be empty here.
        index %= n;
        if (index < 0)
            index += n;
    } else if (index < 0 || index >= n) {
        return;
    }
    mSamples[static_cast<size_t>(index)] += v;
}

void Synth::tone(float freq, float start, float duration, float amp, const Voice& v)
{
    long first = std::lround(start * mRate);
    long count = std::lround((duration + v.release) * mRate);
    // Phases count cycles and are accumulated per sample, so glide and vibrato change the pitch
    // without jumps in the wave.
    double phase[6] = {0, 0, 0, 0, 0, 0};
    double phase2[6] = {0, 0, 0, 0, 0, 0};
    float releaseFrom = 0;
    for (long i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / mRate;
        float env;
        if (t < v.attack) {
            env = t / v.attack;
        } else {
            float td = t - v.attack;
            env = v.sustain + (1 - v.sustain) * std::exp(-td / std::max(v.decay, 1e-4f));
        }
        // Remembers the last held level, so the release starts there even when the note ends
        // during its attack.
        if (t <= duration) {
            releaseFrom = env;
        } else {
            env = releaseFrom * std::max(0.0f, 1 - (t - duration) / std::max(v.release, 1e-4f));
        }
        // Stops at 1, so the release stays at the glided pitch. With glide 0.8, halfway through
        // the note the ratio is about 0.89.
        float progress = std::min(t / std::max(duration, 1e-4f), 1.0f);
        float f = freq * std::pow(v.glide, progress) * (1 + v.vibrato * std::sin(kTwoPi * 5.5f * t));
        float s = 0;
        for (int k = 0; k < 6; ++k) {
            if (v.partials[k] == 0)
                continue;
            float fk = f * (k + 1);
            // Skips harmonics close to half the sample rate, which would fold back as false tones;
            // at 44100 the limit is 19845 Hz.
            if (fk >= mRate * 0.45f)
                continue;
            float a = v.partials[k];
            if (v.brightDecay > 0 && k > 0)
                a *= std::exp(-t * k / v.brightDecay);
            phase[k] += fk / mRate;
            s += a * static_cast<float>(std::sin(kTwoPi * phase[k]));
            if (v.detune != 0) {
                phase2[k] += fk * (1 + v.detune) / mRate;
                s += a * static_cast<float>(std::sin(kTwoPi * phase2[k]));
            }
        }
        // Averages the two copies, so detuning does not double the level.
        if (v.detune != 0)
            s *= 0.5f;
        add(first + i, s * env * amp);
    }
}

void Synth::noise(float start, float duration, float amp, float cutoffHz, float decay, uint32_t seed)
{
    long first = std::lround(start * mRate);
    long count = std::lround(duration * mRate);
    // Low-pass coefficient: 1500 Hz at 44100 gives about 0.19, and a higher cutoff moves it
    // towards 1.
    float k = 1 - std::exp(-kTwoPi * cutoffHz / mRate);
    float low = 0;
    uint32_t state = seed;
    for (long i = 0; i < count; ++i) {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly and map to -1 up to just under 1.
        float white = (state >> 8) / 8388608.0f - 1.0f;
        low += k * (white - low);
        float t = static_cast<float>(i) / mRate;
        // The second factor ramps up over the first 0.5 ms, which avoids a click.
        float env = std::exp(-t / decay) * std::min(1.0f, t * 2000.0f);
        add(first + i, low * env * amp);
    }
}

void Synth::echo(float delaySeconds, float feedback, float wet)
{
    long n = static_cast<long>(mSamples.size());
    // At least one sample, so the line never reads the slot it is about to write.
    long d = std::max(1L, std::lround(delaySeconds * mRate));
    std::vector<float> dry = mSamples;
    std::vector<float> line(mSamples.size(), 0.0f);
    // In a wrapped buffer the echo's tail comes round again: a few laps settle it.
    int laps = mWrap ? 4 : 1;
    for (int lap = 0; lap < laps; ++lap) {
        for (long i = 0; i < n; ++i) {
            long j = i - d;
            float back = 0;
            if (j >= 0)
                back = line[static_cast<size_t>(j)];
            else if (mWrap)
                back = line[static_cast<size_t>(j + n)];
            line[static_cast<size_t>(i)] = dry[static_cast<size_t>(i)] + feedback * back;
        }
    }
    // Only the echoes are scaled by wet. With feedback 0.3 and wet 0.35, the first repeat comes
    // back at 0.105 and the second at 0.0315.
    for (long i = 0; i < n; ++i)
        mSamples[static_cast<size_t>(i)] =
            dry[static_cast<size_t>(i)] + wet * (line[static_cast<size_t>(i)] - dry[static_cast<size_t>(i)]);
}

void Synth::normalise(float peak)
{
    float top = 0;
    for (float s : mSamples)
        top = std::max(top, std::fabs(s));
    // A silent buffer stays as it is, avoiding a division by zero.
    if (top <= 0)
        return;
    float k = peak / top;
    for (float& s : mSamples)
        s *= k;
}

void Synth::fadeEnds(float inSeconds, float outSeconds)
{
    long n = static_cast<long>(mSamples.size());
    long a = std::min(n, std::lround(inSeconds * mRate));
    long b = std::min(n, std::lround(outSeconds * mRate));
    for (long i = 0; i < a; ++i)
        mSamples[static_cast<size_t>(i)] *= static_cast<float>(i) / a;
    // Runs backwards from the end, so the last sample becomes exactly zero. A zero-length fade
    // skips the loop and its division.
    for (long i = 0; i < b; ++i)
        mSamples[static_cast<size_t>(n - 1 - i)] *= static_cast<float>(i) / b;
}

} // namespace assetgen
