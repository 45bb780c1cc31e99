#pragma once

#include <initializer_list>
#include <utility>

#include "tools/sfxgen/dsp.h"

// Formant voice: a buzzing glottal source with breath noise shaped by three moving vocal-tract
// resonances. Children's, animals' and cartoon voices all come from it with different curves.
namespace sfx {

struct Formants {
    float f1, f2, f3;
};

// Resonances of a child's vowel: 'a', 'e', 'i', 'o', 'u', or 'm' for a hummed, closed mouth.
Formants ChildVowel(char vowel);

struct VoiceSpec {
    float seconds = 1.0f;
    Curve pitch{220.0f};  // Hz
    Curve amp{1.0f};      // 0..1
    Curve f1{1000.0f}, f2{1600.0f}, f3{3300.0f};
    Curve open{1.0f};     // 1 open mouth, 0 closed (nasal hum only)
    Curve breath{0.04f};  // share of noise in the source
    float vibratoHz = 5.5f;
    float vibratoDepth = 0.012f;  // fraction of the pitch
    float vibratoDelay = 0.15f;   // seconds before the vibrato is full
    float roughness = 0.0f;       // 0..1, slow amplitude flutter (growl, trill)
    float roughHz = 28.0f;
    float brightness = 2800.0f;  // source low-pass, Hz
    float bandwidth = 1.0f;      // scales the formant bandwidths
    float formantShift = 1.0f;   // scales all formants (smaller head: larger)
};

// Points f1..f3 along a vowel path: (time, vowel) pairs, moving linearly between them.
void SetVowels(VoiceSpec& voice, std::initializer_list<std::pair<float, char>> path);
// Same, and also drives the mouth opening from the path ('m' closes it).
void SetVowelsAndMouth(VoiceSpec& voice, std::initializer_list<std::pair<float, char>> path);

Mono RenderVoice(const VoiceSpec& voice, Rng& rng);

}  // namespace sfx
