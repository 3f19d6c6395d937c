#include "tools/assetgen/Music.h"

#include "tools/assetgen/Synth.h"
#include "tools/assetgen/Writers.h"

#include <cmath>

namespace assetgen {

namespace {

constexpr float kBeat = 60.0f / 72.0f; // 72 beats a minute
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 10;

// Chords as MIDI notes, one per bar: a slow turn around D major.
const int kChords[kBars][4] = {
    {50, 57, 61, 64}, // Dmaj9 (D A C# E)
    {47, 54, 57, 61}, // Bm9
    {43, 50, 54, 57}, // Gmaj7
    {45, 52, 55, 59}, // A sus
    {50, 57, 61, 64}, // Dmaj9
    {42, 49, 52, 57}, // F#m7
    {43, 50, 54, 57}, // Gmaj7
    {40, 47, 50, 54}, // Em9
    {43, 50, 54, 59}, // Gmaj7/B
    {45, 52, 55, 61}, // A
};

// A quiet tune over the chords, a quarter note per entry, -1 a rest; it leaves the first bar to
// the pads so the loop point falls in a calm spot.
const int kMelody[kBars][4] = {
    {-1, -1, -1, -1}, {-1, -1, 78, 76}, {74, -1, 71, -1}, {76, -1, -1, -1}, {-1, 81, 78, 76},
    {78, -1, 76, -1}, {74, -1, 71, 74}, {71, -1, -1, -1}, {-1, 74, 76, 78}, {76, -1, -1, -1},
};

Voice leadVoice()
{
    Voice v = makeVoice(0.06f, 1.0f, 0.4f, 0.5f, {1, 0.15f, 0.05f});
    v.vibrato = 0.003f;
    return v;
}

Voice padVoice()
{
    Voice v = makeVoice(1.2f, 2.0f, 0.8f, 1.6f, {1, 0.25f, 0.12f});
    v.detune = 0.0035f;
    return v;
}

Voice bellVoice()
{
    Voice v = makeVoice(0.01f, 0.9f, 0, 0.6f, {1, 0.2f, 0.12f});
    v.brightDecay = 0.3f;
    return v;
}

Voice bassVoice()
{
    return makeVoice(0.08f, 1.2f, 0.5f, 0.6f, {1, 0.15f});
}

} // namespace

float Music::loopSeconds()
{
    return kBars * kBeatsPerBar * kBeat;
}

std::vector<float> Music::render()
{
    const float bar = kBeatsPerBar * kBeat;
    // Left and right differ a little (arpeggio placement, echo times) for width.
    Synth left(kRate, loopSeconds(), true), right(kRate, loopSeconds(), true);
    // The parts that sound the same on both sides.
    auto both = [&](float freq, float start, float duration, float amp, const Voice& voice) {
        left.tone(freq, start, duration, amp, voice);
        right.tone(freq, start, duration, amp, voice);
    };
    for (int b = 0; b < kBars; ++b) {
        float t = b * bar;
        for (int n : kChords[b]) {
            left.tone(midiHz(n + 12), t, bar, 0.07f, padVoice());
            right.tone(midiHz(n + 12) * 1.001f, t, bar, 0.07f, padVoice());
        }
        both(midiHz(kChords[b][0] - 12), t, bar * 0.5f, 0.2f, bassVoice());
        both(midiHz(kChords[b][0] - 12), t + bar * 0.5f, bar * 0.45f, 0.14f, bassVoice());
        for (int q = 0; q < 4; ++q) {
            int note = kMelody[b][q];
            if (note < 0)
                continue;
            // A note holds until the next one or the end of the bar.
            int len = 1;
            while (q + len < 4 && kMelody[b][q + len] < 0)
                ++len;
            both(midiHz(note), t + q * kBeat, len * kBeat * 0.9f, 0.11f, leadVoice());
        }
        // Arpeggio in eighths, up then down through the chord an octave and a half up.
        const int order[8] = {0, 1, 2, 3, 2, 1, 2, 3};
        for (int i = 0; i < 8; ++i) {
            int note = kChords[b][order[i]] + 24;
            float at = t + i * kBeat / 2;
            float amp = (i % 2 == 0 ? 0.09f : 0.06f);
            Synth& near = (i % 2 == 0) ? left : right;
            Synth& far = (i % 2 == 0) ? right : left;
            near.tone(midiHz(note), at, kBeat / 2, amp, bellVoice());
            far.tone(midiHz(note), at, kBeat / 2, amp * 0.55f, bellVoice());
        }
    }
    left.echo(kBeat * 0.75f, 0.35f, 0.35f);
    right.echo(kBeat * 0.5f, 0.35f, 0.35f);
    for (Synth* side : {&left, &right}) {
        side->normalise(0.7f);
        side->fadeEnds(0.01f, 0.01f);
    }
    const std::vector<float>& l = left.samples();
    const std::vector<float>& r = right.samples();
    std::vector<float> out(l.size() * 2);
    for (size_t i = 0; i < l.size(); ++i) {
        out[2 * i] = l[i];
        out[2 * i + 1] = r[i];
    }
    return out;
}

bool Music::write(const std::string& fullPath)
{
    return writeMp3(fullPath, render(), 2, kRate, 128);
}

} // namespace assetgen
