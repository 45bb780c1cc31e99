#pragma once

#include "tools/sfxgen/dsp.h"

// Level control of finished sounds: loudness measured as RMS, and a peak limiter for loops.
namespace sfx {

float Rms(const Mono& buffer);
float Rms(const Stereo& buffer);

// Lowers a clip whose RMS is above the cap (dBFS); quieter clips are left alone. Keeps sustained
// sounds (a siren, a hum) from being much louder than short ones at the same peak level.
void CapLoudness(Mono& buffer, float capDb);

// Brings a looping stereo piece to the target RMS (dBFS) and keeps its peaks below the ceiling
// with a smooth look-ahead limiter. The limiter runs around the loop twice so its gain at the end
// matches its gain at the start: the loop stays seamless. Returns the deepest gain reduction in dB.
float LevelLoop(Stereo& buffer, float targetRmsDb, float ceilingDb);

}  // namespace sfx
