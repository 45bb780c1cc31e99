/*
 * Builds mono clips out of the oscillators, filters and curves in dsp.h. Some helpers render a new
 * buffer, while others change the caller's clip in place. Syllables renders its voices one by one
 * and layers them with Place, which enlarges the buffer before MixInto would drop samples. Random
 * numbers come from the caller's Rng, so the order of calls affects the sound.
 */
#include "tools/sfxgen/effect_kit.h"

#include <algorithm>

namespace sfx {

void Place(Mono& dst, float atSeconds, const Mono& src, float gain) {
    std::size_t at = Samples(atSeconds);
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    MixInto(dst, src, at, gain);
}

Mono WithRoom(const Mono& dry, float wet, float roomSize, float tailSeconds) {
    Mono in(dry);
    in.resize(dry.size() + Samples(tailSeconds), 0.0f);
    // Starts as the padded dry sound because Apply adds only the wet part; the padding gives the
    // ring-out somewhere to go.
    Mono out(in);
    Reverb room(roomSize, 0.5f);
    room.Apply(in, out, wet);
    return out;
}

void Shorten(Mono& clip, float seconds, float fadeSeconds) {
    if (clip.size() > Samples(seconds)) clip.resize(Samples(seconds));
    FadeEdges(clip, 0.0f, fadeSeconds);
}

Mono NoiseBurst(float seconds, float lowCutHz, float highCutHz, float attack, float tau, Rng& rng) {
    Mono out = Silence(seconds);
    Svf hp, lp;
    hp.Set(lowCutHz, 0.7f);
    lp.Set(highCutHz, 0.7f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        out[i] = lp.Low(hp.High(rng.Bipolar())) * AttackDecay(t, attack, tau);
    }
    // The cap keeps the fade in proportion: a 0.03 s burst fades over 0.009 s, not 0.02 s.
    FadeEdges(out, 0.0f, std::min(0.02f, 0.3f * seconds));
    return out;
}

Mono ToneSweep(float seconds, const Curve& hz, float attack, float tau, float second, float third) {
    Mono out = Silence(seconds);
    Osc osc;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        float v = osc.Sine(hz.At(t));
        // Both harmonics use the one oscillator's phase, so they stay locked to the fundamental
        // while the pitch glides.
        float p = kTwoPi * osc.Phase();
        out[i] = (v + second * std::sin(2.0f * p) + third * std::sin(3.0f * p)) * AttackDecay(t, attack, tau);
    }
    FadeEdges(out, 0.0f, std::min(0.02f, 0.3f * seconds));
    return out;
}

Mono Syllables(float seconds, const std::vector<Syllable>& syllables, Rng& rng) {
    Mono out = Silence(seconds);
    for (const Syllable& s : syllables) {
        Mono voice = RenderVoice(s.voice, rng);
        FadeEdges(voice, 0.006f, std::min(0.04f, 0.3f * s.voice.seconds));
        Place(out, s.at, voice, s.gain);
    }
    return out;
}

Mono LoopCrossfade(const Mono& rendered, std::size_t loop, std::size_t fade) {
    Mono out(rendered.begin(), rendered.begin() + static_cast<std::ptrdiff_t>(loop));
    // Needs rendered.size() >= loop; with a shorter input this unsigned subtraction would wrap.
    fade = std::min(fade, rendered.size() - loop);
    for (std::size_t i = 0; i < fade; ++i) {
        float w = SmoothStep(static_cast<float>(i) / static_cast<float>(fade));
        // At i = 0 the weight is 0, so the loop opens with rendered[loop], the sample that
        // naturally follows its last one, rendered[loop - 1].
        out[i] = rendered[i] * w + rendered[loop + i] * (1.0f - w);
    }
    return out;
}

}  // namespace sfx
