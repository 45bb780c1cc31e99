#include "tools/sfxgen/voice.h"

namespace sfx {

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

void SetVowels(VoiceSpec& spec, std::initializer_list<std::pair<float, char>> path) {
    spec.f1 = Curve();
    spec.f2 = Curve();
    spec.f3 = Curve();
    for (const auto& [t, v] : path) {
        Formants f = ChildVowel(v);
        spec.f1.Add(t, f.f1);
        spec.f2.Add(t, f.f2);
        spec.f3.Add(t, f.f3);
    }
}

void SetVowelsAndMouth(VoiceSpec& spec, std::initializer_list<std::pair<float, char>> path) {
    SetVowels(spec, path);
    spec.open = Curve();
    for (const auto& [t, v] : path) spec.open.Add(t, v == 'm' ? 0.0f : 1.0f);
}

Mono RenderVoice(const VoiceSpec& spec, Rng& rng) {
    Mono out(Samples(spec.seconds), 0.0f);
    Osc glottis;
    OnePole tilt;
    tilt.Set(spec.brightness);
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
        if (i % 2205 == 0) driftTarget = rng.Bipolar() * 0.004f;
        drift += (driftTarget - drift) * 0.0005f;
        float vibrato = spec.vibratoDepth * std::sin(kTwoPi * spec.vibratoHz * t) *
                        SmoothStep(t / std::max(spec.vibratoDelay, 0.001f));
        float hz = spec.pitch.At(t) * (1.0f + vibrato + drift);
        float buzz = tilt.Low(glottis.Saw(hz));
        float breath = spec.breath.At(t);
        float noise = breathTone.Low(rng.Bipolar());
        float source = buzz * (1.0f - breath) + noise * breath * 2.0f;
        float f[3] = {spec.f1.At(t), spec.f2.At(t), spec.f3.At(t)};
        float mouth = 0.0f;
        for (int k = 0; k < 3; ++k) {
            float centre = f[k] * spec.formantShift;
            formant[k].Set(centre, centre / (kBandwidth[k] * spec.bandwidth));
            mouth += kGain[k] * formant[k].Band(source);
        }
        float hum = nasalBody.Low(nasal.Low(buzz) * 1.6f);
        float open = spec.open.At(t);
        float v = mouth * open + hum * (1.0f - open);
        if (spec.roughness > 0.0f)
            v *= 1.0f - spec.roughness * 0.5f * (1.0f + std::sin(kTwoPi * spec.roughHz * t));
        out[i] = v * spec.amp.At(t);
    }
    return out;
}

}  // namespace sfx
