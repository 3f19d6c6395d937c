/*
 * Synthesises the game's short sound effects and writes them out as mono WAV files. effects()
 * pairs output paths with kinds, and write() renders one kind and passes the samples to
 * writeWav(). Each case of render() mixes tones, and sometimes noise, into its own Synth, may add
 * an echo, and ends in finish(). That order matters, because the echo and finish() rework only
 * what the buffer already holds.
 */
#include "tools/assetgen/Sounds.h"

#include "tools/assetgen/Synth.h"
#include "tools/assetgen/Writers.h"

namespace assetgen {

namespace {

// With sustain 0 the note dies away even while it is held. Overtone k fades by e every 0.12 / k
// seconds, so the fourth harmonic (k = 3) goes in 0.04 s and the ring grows purer.
Voice bell()
{
    Voice v = makeVoice(0.003f, 0.35f, 0, 0.08f, {1, 0.35f, 0.2f, 0.08f});
    v.brightDecay = 0.12f;
    return v;
}

Voice pluck()
{
    Voice v = makeVoice(0.002f, 0.14f, 0, 0.04f, {1, 0.5f, 0.25f, 0, 0.1f});
    v.brightDecay = 0.05f;
    return v;
}

Voice brass()
{
    Voice v = makeVoice(0.25f, 0.6f, 0.75f, 0.5f, {});
    // Gives amplitudes 1, 0.5, 0.33 and so on, a sawtooth-like spectrum. The bound must match the
    // size of Voice::partials.
    for (int k = 0; k < 6; ++k)
        v.partials[k] = 1.0f / (k + 1);
    v.vibrato = 0.004f;
    v.detune = 0.004f;
    return v;
}

// Shares amp between the notes, so a bigger chord is not louder: five notes at 0.7 get 0.14 each.
// An empty list plays nothing and never reaches the division.
void chord(Synth& s, const std::vector<int>& notes, float start, float dur, float amp, const Voice& v)
{
    for (int n : notes)
        s.tone(midiHz(n), start, dur, amp / notes.size(), v);
}

// The notes one after the other from the start, `step` seconds apart.
void arpeggio(Synth& s, const std::vector<int>& notes, float step, float dur, float amp, const Voice& v)
{
    for (int i = 0; i < static_cast<int>(notes.size()); ++i)
        s.tone(midiHz(notes[i]), i * step, dur, amp, v);
}

// Every effect ends the same way: brought to its peak level, with a short fade-out.
std::vector<float> finish(Synth& s, float peak, float fadeOutSeconds)
{
    // Rescales the whole mix, so amplitudes inside an effect matter only relative to one another.
    s.normalise(peak);
    s.fadeEnds(0, fadeOutSeconds);
    return s.samples();
}

} // namespace

const std::vector<Sounds::Effect>& Sounds::effects()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<Effect> list = {
        {"sounds/success_light_01.wav", FigureAccepted},
        {"sounds/bipbop02.wav", InvalidTile},
        {"sounds/success_playful_23.wav", FillingCreated},
        {"sounds/success_playful_27.wav", FillingRemoved},
        {"sounds/smooth_button_click11.wav", MenuClick},
        {"sounds/success_sound_exploding_glass_02.wav", BoardCleared},
        {"sounds/soft_lose_01.wav", SoftLose},
        {"sounds/success_playful_29.wav", Success},
        {"sounds/orchestral_transition_stinger_03.wav", Stinger},
    };
    return list;
}

// The buffer length is fixed up front and sound past its end is dropped, so the seconds given to
// Synth must cover releases and echoes too.
std::vector<float> Sounds::render(Kind kind, int rate)
{
    switch (kind) {
    case FigureAccepted: {
        Synth s(rate, 0.45f);
        s.tone(midiHz(88), 0.0f, 0.08f, 0.6f, bell());
        s.tone(midiHz(95), 0.07f, 0.25f, 0.55f, bell());
        s.echo(0.09f, 0.3f, 0.35f);
        return finish(s, 0.7f, 0.05f);
    }
    case InvalidTile: {
        Synth s(rate, 0.26f);
        Voice v = makeVoice(0.004f, 0.06f, 0.4f, 0.02f, {1, 0, 0.3f, 0, 0.12f});
        s.tone(midiHz(62), 0.0f, 0.07f, 0.8f, v);
        // Set after the first tone, so only the second one bends, from 196 Hz down to about 176
        // Hz.
        v.glide = 0.9f;
        s.tone(midiHz(55), 0.1f, 0.1f, 0.8f, v);
        return finish(s, 0.45f, 0.02f);
    }
    case FillingCreated: {
        Synth s(rate, 0.8f);
        arpeggio(s, {72, 76, 79, 84, 88}, 0.06f, 0.12f, 0.5f, pluck());
        // Five arpeggio steps of 0.06 s end at 0.3 s, so the bell lands as the sixth step.
        s.tone(midiHz(91), 0.3f, 0.3f, 0.35f, bell());
        s.echo(0.11f, 0.3f, 0.3f);
        return finish(s, 0.75f, 0.08f);
    }
    case FillingRemoved: {
        Synth s(rate, 1.0f);
        for (int i = 0; i < 8; ++i)
            s.tone(midiHz(84 + i * 2), i * 0.025f, 0.05f, 0.22f, bell());
        chord(s, {72, 76, 79, 83}, 0.2f, 0.35f, 0.9f, bell());
        s.noise(0.0f, 0.3f, 0.08f, 7000, 0.08f, 27);
        s.echo(0.13f, 0.3f, 0.3f);
        return finish(s, 0.75f, 0.1f);
    }
    case MenuClick: {
        Synth s(rate, 0.06f);
        Voice v = makeVoice(0.0008f, 0.012f, 0, 0.005f, {1, 0.3f});
        s.tone(1400, 0.0f, 0.03f, 0.7f, v);
        s.noise(0.0f, 0.02f, 0.25f, 5000, 0.004f, 11);
        return finish(s, 0.4f, 0.01f);
    }
    case BoardCleared: {
        Synth s(rate, 1.8f);
        s.noise(0.0f, 0.6f, 0.5f, 9000, 0.12f, 2);
        Voice shard = bell();
        shard.decay = 0.18f;
        uint32_t r = 12345;
        for (int i = 0; i < 22; ++i) {
            // Unsigned arithmetic wraps, and the fixed start value makes each render pick the same
            // notes.
            r = r * 1664525u + 1013904223u;
            // Uses the high bits, as the low bits of such a generator repeat quickly. The notes
            // fall in 88..101; the first is 1337 % 14 = 7, hence 95.
            int note = 88 + static_cast<int>((r >> 16) % 14);
            s.tone(midiHz(note), 0.02f + i * 0.035f, 0.06f, 0.18f, shard);
        }
        Voice pad = brass();
        pad.attack = 0.05f;
        pad.release = 0.8f;
        chord(s, {60, 64, 67, 72, 76}, 0.1f, 0.6f, 0.7f, pad);
        s.echo(0.17f, 0.35f, 0.3f);
        return finish(s, 0.8f, 0.3f);
    }
    case SoftLose: {
        Synth s(rate, 1.4f);
        Voice v = bell();
        v.decay = 0.5f;
        s.tone(midiHz(76), 0.0f, 0.2f, 0.5f, v);
        s.tone(midiHz(72), 0.22f, 0.2f, 0.5f, v);
        s.tone(midiHz(69), 0.44f, 0.5f, 0.55f, v);
        chord(s, {57, 60, 64}, 0.44f, 0.5f, 0.5f, v);
        s.echo(0.2f, 0.3f, 0.3f);
        return finish(s, 0.65f, 0.2f);
    }
    case Success: {
        Synth s(rate, 1.6f);
        arpeggio(s, {67, 72, 76, 79, 84}, 0.09f, 0.12f, 0.5f, pluck());
        chord(s, {72, 76, 79, 84, 88}, 0.5f, 0.5f, 1.0f, bell());
        s.echo(0.15f, 0.3f, 0.3f);
        return finish(s, 0.75f, 0.2f);
    }
    case Stinger: {
        Synth s(rate, 2.4f);
        chord(s, {48, 55, 60, 64, 67, 72}, 0.0f, 1.2f, 1.2f, brass());
        // A timpani-like hit under the peak of the swell.
        Voice drum = makeVoice(0.002f, 0.3f, 0, 0.1f, {1, 0.2f});
        drum.glide = 0.8f;
        s.tone(midiHz(36), 0.9f, 0.5f, 0.7f, drum);
        s.noise(0.9f, 0.3f, 0.15f, 1500, 0.08f, 5);
        s.echo(0.21f, 0.3f, 0.25f);
        return finish(s, 0.8f, 0.3f);
    }
    }
    // Reached only for a value outside the enumerators, which yields no samples.
    return {};
}

bool Sounds::write(const Effect& effect, const std::string& fullPath)
{
    // Rendering and the file must share one rate, or pitch and length would shift on playback.
    return writeWav(fullPath, render(effect.kind, kRate), 1, kRate);
}

} // namespace assetgen
