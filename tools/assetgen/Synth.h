#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace assetgen {

// How one note sounds: harmonic partials under an attack-decay-sustain-release envelope, with an
// optional glide and a per-partial decay that makes bells and plucks brighter at the start.
struct Voice {
    float attack = 0.005f; // seconds to full level
    float decay = 0.2f; // seconds for the level to fall by e towards sustain
    float sustain = 0.0f; // level held until the note ends, 0..1
    float release = 0.05f; // seconds to silence after the note ends
    float partials[6] = {1, 0, 0, 0, 0, 0}; // amplitude of harmonics 1..6
    float brightDecay = 0; // seconds: higher partials fade by e this fast (0: they do not)
    float glide = 1.0f; // frequency ratio reached at the end of the note
    float vibrato = 0; // depth as a frequency ratio
    float detune = 0; // second, detuned copy (ratio offset), for a chorus
};

// A voice from its envelope and the amplitudes of its first harmonics (the others silent); the
// colour settings keep their defaults.
Voice makeVoice(float attack, float decay, float sustain, float release, std::initializer_list<float> partials);

// A mono buffer to mix notes and noise into. With wrap on, everything that runs past the end
// continues at the start, so the buffer loops without a seam.
class Synth {
public:
    Synth(int rate, float seconds, bool wrap = false);

    int rate() const { return mRate; }
    float seconds() const { return static_cast<float>(mSamples.size()) / mRate; }

    void tone(float freq, float start, float duration, float amp, const Voice& voice);
    // Band-limited noise burst: a one-pole low-pass at cutoff (Hz), exponential decay.
    void noise(float start, float duration, float amp, float cutoffHz, float decay, uint32_t seed);
    // Feedback echo; wrapped buffers echo round the loop point too.
    void echo(float delaySeconds, float feedback, float wet);
    // Scales so the loudest sample reaches peak.
    void normalise(float peak);
    // Short linear fades at both ends.
    void fadeEnds(float inSeconds, float outSeconds);

    std::vector<float>& samples() { return mSamples; }
    const std::vector<float>& samples() const { return mSamples; }

private:
    void add(long index, float v);

    int mRate;
    bool mWrap;
    std::vector<float> mSamples;
};

// Equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz).
float midiHz(int note);

} // namespace assetgen
