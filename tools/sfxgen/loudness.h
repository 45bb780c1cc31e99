#pragma once

#include "tools/sfxgen/dsp.h"

// Level control of finished sounds: loudness measured as RMS, and a peak limiter for loops.
namespace sfx {

float Rms(const Mono& buffer);
float Rms(const Stereo& buffer);

// Lowers a clip whose RMS is above the cap (dBFS); quieter clips are left alone. Keeps sustained
// sounds (a siren, a hum) from being much louder than short ones at the same peak level.
void CapLoudness(Mono& buffer, float capDb);

// The RMS of the loudest `windowSeconds` of a clip (of the whole clip when it is shorter), dBFS: how
// loud a short sound is heard, where the whole clip's RMS would count its quiet tail too.
float LoudestWindowDb(const Mono& buffer, float windowSeconds = 0.4f);

// Raises a clip whose loudest 400 ms lie below `floorDb` by up to `maxBoostDb`, holding its peaks
// under `ceilingDb` with a look-ahead limiter, so that a short sharp sound (a pop, a click) carries
// as well as a longer one of the same peak level. Returns the boost in dB (0 when loud enough).
float LiftQuietClip(Mono& buffer, float floorDb, float maxBoostDb, float ceilingDb);

// Brings a looping stereo piece to the target RMS (dBFS) and keeps its peaks below the ceiling
// with a smooth look-ahead limiter. The limiter runs around the loop twice so its gain at the end
// matches its gain at the start: the loop stays seamless. Returns the deepest gain reduction in dB.
float LevelLoop(Stereo& buffer, float targetRmsDb, float ceilingDb);

}  // namespace sfx
