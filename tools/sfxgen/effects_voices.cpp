// Children's voices: "mnjami" (yummy), a contented "mmm", an excited "yaaay", a gulp, and a
// cheering crowd of children with clapping.
#include "tools/sfxgen/effect_kit.h"
#include "tools/sfxgen/effects.h"
#include "tools/sfxgen/instruments.h"

namespace sfx {

namespace {

VoiceSpec ChildSpec(float seconds) {
    VoiceSpec voice;
    voice.seconds = seconds;
    voice.breath = Curve(0.05f);
    voice.vibratoHz = 5.8f;
    voice.vibratoDepth = 0.015f;
    voice.brightness = 3200.0f;
    voice.bandwidth = 1.2f;
    return voice;
}

// "mnja-mi": hummed m and n, a gliding "ja", a closing m and a bright, rising "mi".
Mono Mnjami() {
    Rng rng(51);
    VoiceSpec voice = ChildSpec(0.9f);
    voice.pitch = {{0.0f, 300.0f}, {0.3f, 390.0f}, {0.5f, 340.0f}, {0.8f, 430.0f}, {0.9f, 410.0f}};
    SetVowelsAndMouth(voice, {{0.0f, 'm'},
                              {0.14f, 'm'},
                              {0.2f, 'i'},
                              {0.3f, 'a'},
                              {0.44f, 'a'},
                              {0.5f, 'm'},
                              {0.56f, 'm'},
                              {0.62f, 'i'},
                              {0.9f, 'i'}});
    voice.amp = {{0.0f, 0.0f},  {0.04f, 0.6f}, {0.17f, 0.55f}, {0.3f, 1.0f}, {0.47f, 0.8f},
                 {0.53f, 0.5f}, {0.64f, 0.9f}, {0.78f, 0.7f},  {0.9f, 0.0f}};
    return Syllables(1.0f, {{0.02f, voice}}, rng);
}

// Contented "mmmMMMmm" with the mouth closed, its pitch rising and falling like a happy sigh.
Mono Mmmm() {
    Rng rng(52);
    VoiceSpec voice = ChildSpec(1.25f);
    voice.pitch = {{0.0f, 270.0f}, {0.45f, 360.0f}, {0.8f, 330.0f}, {1.25f, 250.0f}};
    SetVowels(voice, {{0.0f, 'u'}});
    voice.open = Curve(0.18f);  // lips nearly closed; a little of the vowel keeps it from sounding dull
    voice.amp = {{0.0f, 0.0f}, {0.12f, 0.8f}, {0.45f, 1.0f}, {0.9f, 0.7f}, {1.25f, 0.0f}};
    voice.vibratoDepth = 0.02f;
    return Syllables(1.3f, {{0.02f, voice}}, rng);
}

// Excited "ja-aaay!": a quick glide from i to a bright a, pitch swinging up with lively vibrato.
Mono Yay() {
    Rng rng(53);
    VoiceSpec voice = ChildSpec(1.0f);
    voice.pitch = {{0.0f, 360.0f}, {0.2f, 520.0f}, {0.65f, 500.0f}, {1.0f, 420.0f}};
    SetVowels(voice, {{0.0f, 'i'}, {0.12f, 'a'}, {0.7f, 'a'}, {0.95f, 'e'}});
    voice.amp = {{0.0f, 0.0f}, {0.05f, 0.8f}, {0.2f, 1.0f}, {0.7f, 0.85f}, {1.0f, 0.0f}};
    voice.vibratoDepth = 0.025f;
    voice.vibratoHz = 6.5f;
    voice.vibratoDelay = 0.2f;
    return Syllables(1.05f, {{0.02f, voice}}, rng);
}

// Gulp: a little slurp, then a round "glug" falling in the throat with a soft thump.
Mono Gulp() {
    Rng rng(54);
    Mono out = Silence(0.6f);
    Mono slurp = Silence(0.16f);
    Svf band;
    for (std::size_t i = 0; i < slurp.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        band.Set(1400.0f + 9000.0f * t, 4.0f);
        slurp[i] = band.Band(rng.Bipolar()) * SmoothStep(t / 0.04f) * SmoothStep((0.16f - t) / 0.06f);
    }
    Place(out, 0.0f, slurp, 0.35f);
    Mono glug = Silence(0.2f);
    Svf throat;
    Osc buzz;
    for (std::size_t i = 0; i < glug.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        throat.Set(950.0f * Decay(t, 0.05f) + 260.0f, 5.0f);
        glug[i] = throat.Band(buzz.Saw(140.0f)) * AttackDecay(t, 0.004f, 0.05f);
    }
    Place(out, 0.22f, glug, 1.0f);
    Place(out, 0.23f, ToneSweep(0.2f, {{0.0f, 150.0f}, {0.06f, 80.0f}}, 0.003f, 0.04f), 0.6f);
    return out;
}

// One clap of a child: a short noise crack in a band that differs a little from hand to hand.
Mono HandClap(Rng& rng) {
    Mono out = Silence(0.12f);
    Svf band;
    band.Set(rng.Range(900.0f, 1700.0f), 1.3f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        out[i] = band.Band(rng.Bipolar()) *
                 (AttackDecay(t, 0.0008f, 0.008f) + 0.3f * AttackDecay(t - 0.006f, 0.001f, 0.03f));
    }
    return out;
}

// A small crowd of children cheering: several voices shouting "yay", "wooo" and "eee" with their
// own pitch and timing, and a few of them clapping.
Mono KidsExcited() {
    Rng rng(55);
    const float seconds = 3.0f;
    std::vector<Syllable> voices;
    const char* shapes[] = {"ia", "ua", "ie", "aa", "ui", "ea", "ia"};
    for (int v = 0; v < 7; ++v) {
        float length = rng.Range(1.3f, 2.1f);
        float base = rng.Range(270.0f, 430.0f);
        VoiceSpec voice = ChildSpec(length);
        voice.pitch = {{0.0f, base * 0.85f},
                       {0.25f, base * 1.25f},
                       {length * 0.7f, base * 1.15f},
                       {length, base * 0.9f}};
        SetVowels(voice, {{0.0f, shapes[v][0]}, {0.15f, shapes[v][1]}, {length, shapes[v][1]}});
        voice.amp = {{0.0f, 0.0f}, {0.08f, 0.9f}, {0.3f, 1.0f}, {length * 0.75f, 0.7f}, {length, 0.0f}};
        voice.vibratoDepth = rng.Range(0.015f, 0.035f);
        voice.vibratoHz = rng.Range(5.5f, 7.5f);
        voice.formantShift = rng.Range(0.95f, 1.08f);
        voice.breath = Curve(0.1f);
        voices.push_back({rng.Range(0.0f, 0.35f) + (v > 4 ? 0.9f : 0.0f), voice, rng.Range(0.5f, 0.8f)});
    }
    Mono out = Syllables(seconds, voices, rng);
    for (int clapper = 0; clapper < 5; ++clapper) {
        float rate = rng.Range(4.2f, 5.6f);
        for (float t = 0.25f + rng.Range(0.0f, 0.2f); t < seconds - 0.4f;
             t += 1.0f / rate + rng.Range(-0.015f, 0.015f))
            Place(out, t, HandClap(rng), rng.Range(0.25f, 0.45f));
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        out[i] *= SmoothStep((seconds - t) / 0.6f);
    }
    return WithRoom(out, 0.3f, 0.5f, 0.3f);
}

}  // namespace

std::vector<EffectRecipe> VoiceEffects() {
    return {
        // The three child voices play at half volume (the sound table's 0.5): they carry 4 dB more.
        {"73 mnjami", Mnjami, false, -8.0f, -10.0f},
        {"75 mmmmmm", Mmmm, false, -8.0f, -10.0f},
        {"79 navdusenje", Yay, false, -8.0f, -10.0f},
        {"72 sljuk v usta", Gulp},
        {"kidsExcited", KidsExcited},
    };
}

}  // namespace sfx
