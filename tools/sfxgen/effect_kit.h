#pragma once

#include "tools/sfxgen/dsp.h"
#include "tools/sfxgen/voice.h"

// Small shared pieces the effect recipes are made of.
namespace sfx {

// Adds src into dst at the given time (seconds), lengthening dst when src rings past its end.
void Place(Mono& dst, float atSeconds, const Mono& src, float gain = 1.0f);
// Adds a room (reverb) and lengthens the clip by the tail so the ring-out is kept.
Mono WithRoom(const Mono& dry, float wet, float roomSize, float tailSeconds);
// Cuts the clip to at most the given length, fading out smoothly over its last fadeSeconds.
void Shorten(Mono& clip, float seconds, float fadeSeconds);
// Band-limited noise with a linear attack and exponential decay.
Mono NoiseBurst(float seconds, float lowCutHz, float highCutHz, float attack, float tau, Rng& rng);
// Sine (plus optional second and third harmonics) whose pitch follows a curve, attack-decay shaped.
Mono ToneSweep(float seconds, const Curve& hz, float attack, float tau, float second = 0.0f,
               float third = 0.0f);
// Several voice syllables, each rendered on its own and placed at its start time.
struct Syllable {
    float at;
    VoiceSpec voice;
    float gain = 1.0f;
};
Mono Syllables(float seconds, const std::vector<Syllable>& syllables, Rng& rng);
// Turns a sound rendered slightly longer than `loop` samples into a seamless loop of that length by
// crossfading its overhang over the beginning.
Mono LoopCrossfade(const Mono& rendered, std::size_t loop, std::size_t fade);

}  // namespace sfx
