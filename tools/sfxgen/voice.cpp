/*
 * Synthesises a childlike voice by filtering a sawtooth and noise through three moving resonances.
 * The vowel helpers write the curves of a VoiceSpec, which RenderVoice then reads sample by
 * sample.
 */
#include "tools/sfxgen/voice.h"

namespace sfx {

// Resonance centres in Hz. An unlisted letter gets a neutral vowel instead of an error.
Formants ChildVowel(char vowel) {
    switch (vowel) {
        case 'a':
            return {1000.0f, 1650.0f, 3300.0f};
        case 'e':
            return {620.0f, 2500.0f, 3600.0f};
        case 'i':
            return {420.0f, 3050.0f, 3900.0f};
        case 'o':
            return {640.0f, 1100.0f, 3200.0f};
        case 'u':
            return {450.0f, 1000.0f, 3100.0f};
        case 'm':
            return {300.0f, 1300.0f, 2700.0f};
        default:
            return {800.0f, 1600.0f, 3200.0f};
    }
}

// The curves are emptied first, so a second call replaces the path instead of extending it.
void SetVowels(VoiceSpec& voice, std::initializer_list<std::pair<float, char>> path) {
    voice.f1 = Curve();
    voice.f2 = Curve();
    voice.f3 = Curve();
    for (const auto& [t, v] : path) {
        Formants f = ChildVowel(v);
        voice.f1.Add(t, f.f1);
        voice.f2.Add(t, f.f2);
        voice.f3.Add(t, f.f3);
    }
}

void SetVowelsAndMouth(VoiceSpec& voice, std::initializer_list<std::pair<float, char>> path) {
    SetVowels(voice, path);
    voice.open = Curve();
    // Only 'm' shuts the mouth, which hands the sound over to the nasal hum in RenderVoice.
    for (const auto& [t, v] : path) voice.open.Add(t, v == 'm' ? 0.0f : 1.0f);
}

Mono RenderVoice(const VoiceSpec& voice, Rng& rng) {
    Mono out(Samples(voice.seconds), 0.0f);
    Osc glottis;
    OnePole tilt;
    tilt.Set(voice.brightness);
    OnePole breathTone;
    breathTone.Set(5000.0f);
    Svf formant[3];
    Svf nasal;
    nasal.Set(280.0f, 1.2f);
    Svf nasalBody;
    nasalBody.Set(900.0f, 0.7f);
    static constexpr float kGain[3] = {1.0f, 0.55f, 0.22f};
    static constexpr float kBandwidth[3] = {110.0f, 150.0f, 230.0f};
    // Slow random drift keeps the pitch from sounding mechanical.
    float drift = 0.0f, driftTarget = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        // A new target within 0.4 % of the pitch is drawn every 2205 samples, and drift closes
        // 0.05 % of the gap per sample, so the pitch glides without steps.
        if (i % 2205 == 0) driftTarget = rng.Bipolar() * 0.004f;
        drift += (driftTarget - drift) * 0.0005f;
        // Vibrato fades in over the delay; the minimum prevents a division by zero.
        float vibrato = voice.vibratoDepth * std::sin(kTwoPi * voice.vibratoHz * t) *
                        SmoothStep(t / std::max(voice.vibratoDelay, 0.001f));
        float hz = voice.pitch.At(t) * (1.0f + vibrato + drift);
        float buzz = tilt.Low(glottis.Saw(hz));
        float breath = voice.breath.At(t);
        float noise = breathTone.Low(rng.Bipolar());
        // At breath 0.25 the source is 0.75 buzz plus 0.5 noise.
        float source = buzz * (1.0f - breath) + noise * breath * 2.0f;
        float f[3] = {voice.f1.At(t), voice.f2.At(t), voice.f3.At(t)};
        float mouth = 0.0f;
        for (int k = 0; k < 3; ++k) {
            float centre = f[k] * voice.formantShift;
            // Dividing the centre by a width in Hz gives the filter's Q: 1000 / 110 is about 9.
            // The width thus stays constant while the formant moves.
            formant[k].Set(centre, centre / (kBandwidth[k] * voice.bandwidth));
            mouth += kGain[k] * formant[k].Band(source);
        }
        // The hum is fed by the buzz alone, so a closed mouth lets no breath noise through.
        float hum = nasalBody.Low(nasal.Low(buzz) * 1.6f);
        float open = voice.open.At(t);
        float v = mouth * open + hum * (1.0f - open);
        if (voice.roughness > 0.0f)
            v *= 1.0f - voice.roughness * 0.5f * (1.0f + std::sin(kTwoPi * voice.roughHz * t));
        out[i] = v * voice.amp.At(t);
    }
    return out;
}

}  // namespace sfx
