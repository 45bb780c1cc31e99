/*
 * Synthesises single notes and drum hits from scratch, each as a finished mono buffer. RenderNote
 * converts the MIDI pitch to hertz, picks one generator by instrument and fades the tail;
 * RenderDrum does the same with the sounds written out inside its cases. Struck bars are sums of
 * DampedSine partials plus a mallet noise, while the held instruments run oscillators or a delay
 * line sample by sample under an envelope. Nothing is kept between calls except the caller's Rng:
 * generators that use noise advance it, so the order in which notes are rendered affects the noise
 * in later ones.
 */
#include "tools/sfxgen/instruments.h"

#include <algorithm>

namespace sfx {

// The phasor starts at the given amplitude and phase and is multiplied each sample by a factor of
// angle w and length r, so the level falls to 1/e after tau seconds. Next() rotates before it
// returns, so the first output is already one step past the starting phase.
DampedSine::DampedSine(float hz, float tau, float amplitude, float phase) {
    double w = 2.0 * 3.14159265358979323846 * hz / kSampleRate;
    double r = std::exp(-1.0 / (static_cast<double>(tau) * kSampleRate));
    cr_ = r * std::cos(w);
    ci_ = r * std::sin(w);
    re_ = amplitude * std::cos(phase);
    im_ = amplitude * std::sin(phase);
}

namespace {

// ratio multiplies the note's frequency, gain is relative to the note's velocity, and tau is the
// seconds a partial takes to fall to 1/e.
struct Partial {
    float ratio, gain, tau;
};

// Sum of decaying partials with a short linear attack, the shape of struck and plucked bars.
Mono StruckPartials(float hz, float seconds, float attack, const Partial* partials, int count,
                    float velocity) {
    Mono out(Samples(seconds), 0.0f);
    for (int p = 0; p < count; ++p) {
        float f = hz * partials[p].ratio;
        // Partials close to half the sample rate are dropped, since those beyond it would fold
        // back as wrong, lower pitches. A ratio of 5.4, for example, goes silent once hz passes a
        // twelfth of the sample rate.
        if (f > 0.45f * kSampleRate) continue;
        DampedSine sine(f, partials[p].tau, partials[p].gain * velocity);
        for (float& v : out) v += sine.Next();
    }
    std::size_t rise = Samples(attack);
    // The ramp starts at exactly zero. An attack that rounds to no samples skips the loop, so rise
    // is never a zero divisor.
    for (std::size_t i = 0; i < rise && i < out.size(); ++i) out[i] *= static_cast<float>(i) / rise;
    return out;
}

// Short burst of soft noise: the felt or wood of a mallet.
void AddMallet(Mono& out, float velocity, float lowpassHz, float seconds, Rng& rng) {
    OnePole lp;
    lp.Set(lowpassHz);
    std::size_t n = std::min(out.size(), Samples(seconds));
    for (std::size_t i = 0; i < n; ++i) {
        float env = 1.0f - static_cast<float>(i) / n;
        // The noise is loudest at the first sample and falls off as a square. It is added after
        // the partials have had their attack ramp, so the strike keeps its edge while the tone
        // swells in beneath it.
        out[i] += velocity * 0.25f * env * env * lp.Low(rng.Bipolar());
    }
}

Mono MusicBox(float hz, float velocity, Rng& rng) {
    // The second partial lies just above the fundamental and beats slowly against it, a little
    // under once a second at 440 Hz, which gives a shimmer.
    const Partial partials[] = {{1.0f, 1.0f, 0.9f},
                                {1.0021f, 0.25f, 0.7f},
                                {2.0f, 0.32f, 0.45f},
                                {3.01f, 0.1f, 0.2f},
                                {5.43f, 0.05f, 0.06f}};
    Mono out = StruckPartials(hz, 2.2f, 0.002f, partials, 5, velocity);
    AddMallet(out, velocity * 0.5f, 6000.0f, 0.004f, rng);
    return out;
}

Mono Marimba(float hz, float velocity, Rng& rng) {
    // Higher bars ring for less time: tau is 0.42 s at 440 Hz and about 0.33 s at 880 Hz. The
    // buffer lasts five tau, capped at 2 s, so those two notes take 2 s and about 1.65 s.
    float tau = 0.42f * std::pow(440.0f / hz, 0.35f);
    const Partial partials[] = {{1.0f, 1.0f, tau}, {3.93f, 0.22f, tau * 0.22f}, {9.2f, 0.04f, tau * 0.08f}};
    Mono out = StruckPartials(hz, std::min(2.0f, tau * 5.0f), 0.0015f, partials, 3, velocity);
    AddMallet(out, velocity, 1800.0f, 0.006f, rng);
    return out;
}

Mono Glockenspiel(float hz, float velocity, Rng& rng) {
    const Partial partials[] = {{1.0f, 1.0f, 1.1f}, {2.76f, 0.28f, 0.35f}, {5.40f, 0.1f, 0.12f}};
    // After 2.4 s the fundamental is still at about a tenth of its level, so the buffer depends on
    // the closing fade in RenderNote to end without a click.
    Mono out = StruckPartials(hz, 2.4f, 0.001f, partials, 3, velocity);
    AddMallet(out, velocity * 0.4f, 8000.0f, 0.003f, rng);
    return out;
}

// Two-operator frequency modulation whose modulation depth dies away faster than the tone:
// an inharmonic ratio gives a bell, a unit ratio a soft electric piano.
Mono FmTone(float hz, float duration, float velocity, float ratio, float index, float indexTau, float tau) {
    const float release = 0.25f;
    // The buffer ends at the release or after five tau, whichever comes first. With tau at 1.2 s,
    // a note held for 8 s stops after 6 s because it has already died away.
    Mono out(Samples(std::min(duration + release, 5.0f * tau)), 0.0f);
    Osc carrier, modulator;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        float m = modulator.Sine(hz * ratio) * index * Decay(t, indexTau);
        float c = std::sin(kTwoPi * carrier.Phase() + m);
        // Called only to advance the phase; the result is unused because the line above has
        // already read the phase and added the modulation to it.
        carrier.Sine(hz);
        float env = AttackDecay(t, 0.002f, tau);
        if (t > duration) env *= SmoothStep(1.0f - (t - duration) / release);
        out[i] = velocity * c * env;
    }
    return out;
}

// Karplus-Strong string: a noise burst circulating in a tuned, softly damped delay line.
Mono Pluck(float hz, float duration, float velocity, Rng& rng) {
    // Loop delay = line length + half a sample (averaging) + the all-pass's fractional delay.
    float period = static_cast<float>(kSampleRate) / hz - 0.5f;
    // With 100 samples per cycle, period is 99.5, length 99 and frac 0.5, and the half sample of
    // averaging makes up the 100. The pitch must be low enough to leave at least one sample in the
    // line, because the code below reads its front and back.
    int length = static_cast<int>(period - 0.1f);
    float frac = period - static_cast<float>(length);  // kept in [0.1, 1.1) where the all-pass behaves
    float apCoef = (1.0f - frac) / (1.0f + frac);      // all-pass for the fractional part keeps it in tune
    std::vector<float> line(static_cast<std::size_t>(length), 0.0f);
    // The string starts bent into a triangle at the plucking point, with a little smoothed noise for
    // life; a shape rather than pure noise keeps the attack soft and its peaks low.
    OnePole soften;
    soften.Set(1500.0f + 2500.0f * velocity);
    // Plucking a fifth of the way along nearly removes every fifth harmonic from the starting
    // shape. The minimum of 1 keeps the division by pick valid on very short lines.
    std::size_t pick = std::max<std::size_t>(1, line.size() / 5);
    double mean = 0.0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        float x = static_cast<float>(i);
        float shape = i < pick
                          ? x / static_cast<float>(pick)
                          : 1.0f - (x - static_cast<float>(pick)) / static_cast<float>(line.size() - pick);
        line[i] = shape + 0.3f * soften.Low(rng.Bipolar());
        mean += line[i];
    }
    mean /= static_cast<double>(line.size());
    // A constant offset would pass through the averaging and the all-pass undiminished and fade
    // only with the slow loop loss, so the mean is taken out before the string starts.
    for (float& v : line) v = (v - static_cast<float>(mean)) * 0.8f;
    // The loss is applied once per turn and there are hz turns a second, so the exponent spreads
    // 60 dB over hz * 2.2 turns. At 220 Hz that is 484 turns at about 0.986 each. The averaging
    // filter makes high harmonics die sooner than this.
    float sustainLoss = std::pow(10.0f, -3.0f / (hz * 2.2f));  // about 2.2 s to fall 60 dB
    float releaseLoss = std::pow(10.0f, -3.0f / (hz * 0.25f));
    Mono out(Samples(duration + 1.6f), 0.0f);
    std::size_t held = Samples(duration);
    std::size_t pos = 0;
    // Filter states start as if the string had been circulating already, so the first turn of the
    // loop does not step.
    float last = line.back();
    // Chosen so that the first all-pass output equals its input: apCoef and 1 - apCoef shares of
    // the same average add up to the whole.
    float apState = (1.0f - apCoef) * 0.5f * (line.front() + line.back());
    for (std::size_t i = 0; i < out.size(); ++i) {
        float current = line[pos];
        float averaged = 0.5f * (current + last);
        last = current;
        float apOut = apCoef * averaged + apState;
        apState = averaged - apCoef * apOut;
        // The slot is overwritten only after its old value was read for output, so it is heard one
        // turn later. The stronger release loss therefore enters the sound over one period instead
        // of as a sudden drop.
        line[pos] = apOut * (i < held ? sustainLoss : releaseLoss);
        if (++pos == line.size()) pos = 0;
        out[i] = current * velocity;
    }
    // The bent string is released over a millisecond or two, not in one sample.
    std::size_t rise = std::min(out.size(), Samples(0.0015f));
    for (std::size_t i = 0; i < rise; ++i)
        out[i] *= SmoothStep(static_cast<float>(i) / static_cast<float>(rise));
    return out;
}

// Warm pad: three detuned saws and a sub sine through a gently moving low-pass.
Mono Pad(float hz, float duration, float velocity) {
    const float attack = 0.45f, release = 1.1f;
    Mono out(Samples(duration + release), 0.0f);
    // Different starting phases keep the three saws from jumping together at the onset.
    Osc saws[3] = {Osc(0.0f), Osc(0.33f), Osc(0.71f)};
    const float detune[3] = {0.9965f, 1.0f, 1.0035f};
    Osc sub;
    Svf lp;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        float env = t < duration ? SmoothStep(t / attack) : SmoothStep(1.0f - (t - duration) / release);
        // A note shorter than the attack never reaches full level, so its release is scaled to the
        // level it did reach. Without this, a 0.2 s note would leap to full volume at the moment
        // it is let go.
        if (t >= duration) env *= SmoothStep(std::min(duration / attack, 1.0f));
        // The filter is retuned every 16 samples to save work, and sample 0 is included so it is
        // set before first use. The cutoff drifts by 250 Hz either way around 900 Hz and opens up
        // to 300 Hz more as the envelope rises.
        if ((i & 15) == 0) lp.Set(900.0f + 500.0f * std::sin(kTwoPi * 0.3f * t) * 0.5f + 300.0f * env, 0.7f);
        float v = 0.0f;
        for (int k = 0; k < 3; ++k) v += saws[k].Saw(hz * detune[k]);
        v = v * 0.33f + 0.35f * sub.Sine(hz * 0.5f);
        out[i] = velocity * env * lp.Low(v);
    }
    return out;
}

Mono Bass(float hz, float duration, float velocity) {
    const float release = 0.12f;
    Mono out(Samples(duration + release), 0.0f);
    Osc sine, tri;
    OnePole lp;
    lp.Set(700.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        float env = AttackDecay(t, 0.008f, 0.9f);
        if (t > duration) env *= SmoothStep(1.0f - (t - duration) / release);
        // The second harmonic is computed from the sine's own phase, so it stays locked to the
        // fundamental without another oscillator.
        float v = sine.Sine(hz) + 0.3f * tri.Triangle(hz) + 0.12f * std::sin(2.0f * kTwoPi * sine.Phase());
        out[i] = velocity * env * lp.Low(v);
    }
    return out;
}

// Breathy wooden flute: sine with a little second harmonic, breath noise and delayed vibrato.
Mono Flute(float hz, float duration, float velocity, Rng& rng) {
    const float attack = 0.06f, release = 0.15f;
    Mono out(Samples(duration + release), 0.0f);
    Osc tone, second;
    Svf breath;
    breath.Set(hz * 2.0f, 2.0f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        float env = t < duration ? SmoothStep(t / attack) : SmoothStep(1.0f - (t - duration) / release);
        // Vibrato is absent for the first 0.2 s and reaches its full 0.6 percent at 0.5 s. Both
        // oscillators get the same factor, so they stay an octave apart.
        float vib = 1.0f + 0.006f * std::sin(kTwoPi * 5.0f * t) * SmoothStep((t - 0.2f) / 0.3f);
        float v =
            tone.Sine(hz * vib) + 0.15f * second.Sine(2.0f * hz * vib) + 0.25f * breath.Band(rng.Bipolar());
        out[i] = velocity * env * v;
    }
    return out;
}

}  // namespace

// MusicBox, Marimba, Glockenspiel and Bell ignore duration and ring for a length of their own; the
// other instruments add their release or ring-out after it.
Mono RenderNote(Instrument instrument, float midi, float duration, float velocity, Rng& rng) {
    float hz = MidiToHz(midi);
    Mono out;
    switch (instrument) {
        case Instrument::MusicBox:
            out = MusicBox(hz, velocity, rng);
            break;
        case Instrument::Marimba:
            out = Marimba(hz, velocity, rng);
            break;
        case Instrument::Pluck:
            out = Pluck(hz, duration, velocity, rng);
            break;
        case Instrument::Pad:
            out = Pad(hz, duration, velocity);
            break;
        case Instrument::Bass:
            out = Bass(hz, duration, velocity);
            break;
        case Instrument::Bell:
            // Bell passes a fixed hold of 2 s. With tau at 0.7 s the tone is already faint when
            // the release begins.
            out = FmTone(hz, 2.0f, velocity, 3.5f, 1.8f, 0.25f, 0.7f);
            break;
        case Instrument::Keys:
            out = FmTone(hz, duration, velocity, 1.0f, 1.6f, 0.35f, 1.2f);
            break;
        case Instrument::Glockenspiel:
            out = Glockenspiel(hz, velocity, rng);
            break;
        case Instrument::Flute:
            out = Flute(hz, duration, velocity, rng);
            break;
    }
    // A few milliseconds of fade at the very end so that no truncated ring clicks.
    FadeEdges(out, 0.0f, 0.02f);
    return out;
}

Mono RenderDrum(Drum drum, float velocity, Rng& rng) {
    Mono out;
    switch (drum) {
        case Drum::SoftKick: {
            out = Silence(0.3f);
            Osc body;
            OnePole lp;
            lp.Set(2500.0f);
            for (std::size_t i = 0; i < out.size(); ++i) {
                float t = static_cast<float>(i) / kSampleRate;
                // The pitch drops from 118 Hz towards 48 Hz within a few hundredths of a second,
                // which gives the thump its punch.
                float hz = 48.0f + 70.0f * Decay(t, 0.03f);
                float click = lp.Low(rng.Bipolar()) * Decay(t, 0.003f) * 0.2f;
                out[i] = velocity * (body.Sine(hz) * AttackDecay(t, 0.002f, 0.09f) + click);
            }
            break;
        }
        case Drum::Shaker: {
            out = Silence(0.12f);
            Svf hp;
            hp.Set(6500.0f, 0.8f);
            for (std::size_t i = 0; i < out.size(); ++i) {
                float t = static_cast<float>(i) / kSampleRate;
                out[i] = velocity * 0.5f * hp.High(rng.Bipolar()) * AttackDecay(t, 0.01f, 0.028f);
            }
            break;
        }
        case Drum::WoodBlock: {
            out = Silence(0.15f);
            // Both tones start at phase zero and so near silence, which is why this case needs no
            // attack envelope.
            DampedSine tone(1050.0f, 0.025f), upper(2650.0f, 0.012f, 0.3f);
            for (std::size_t i = 0; i < out.size(); ++i) out[i] = velocity * (tone.Next() + upper.Next());
            break;
        }
        case Drum::Clap: {
            out = Silence(0.25f);
            Svf band;
            band.Set(1300.0f, 1.2f);
            for (std::size_t i = 0; i < out.size(); ++i) {
                float t = static_cast<float>(i) / kSampleRate;
                float env = 0.0f;
                // Three short bursts start 9 ms apart, at 0, 9 and 18 ms, like hands that don't
                // quite meet together. Taking the maximum instead of the sum keeps overlapping
                // bursts from growing louder than one.
                for (int k = 0; k < 3; ++k) env = std::max(env, AttackDecay(t - 0.009f * k, 0.0008f, 0.006f));
                // The longer tail follows at 27 ms, in step with the same spacing.
                env = std::max(env, 0.7f * AttackDecay(t - 0.027f, 0.001f, 0.045f));
                out[i] = velocity * env * band.Band(rng.Bipolar());
            }
            break;
        }
        case Drum::Tick: {
            out = Silence(0.05f);
            Svf band;
            band.Set(4200.0f, 3.0f);
            for (std::size_t i = 0; i < out.size(); ++i) {
                float t = static_cast<float>(i) / kSampleRate;
                out[i] = velocity * band.Band(rng.Bipolar()) * AttackDecay(t, 0.0005f, 0.008f);
            }
            break;
        }
    }
    // The fade is half as long as for notes because the hits are short: a Tick lasts only 50 ms in
    // all.
    FadeEdges(out, 0.0f, 0.01f);
    return out;
}

}  // namespace sfx
