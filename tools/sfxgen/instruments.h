#pragma once

#include "tools/sfxgen/dsp.h"

// Tuned instruments and soft percussion. Each renders one note as a mono buffer that starts at
// the note's onset and includes its natural ring-out.
namespace sfx {

enum class Instrument { MusicBox, Marimba, Pluck, Pad, Bass, Bell, Keys, Glockenspiel, Flute };
enum class Drum { SoftKick, Shaker, WoodBlock, Clap, Tick };

// Decaying sine made by rotating a phasor: cheap and exact for a fixed frequency.
class DampedSine {
  public:
    DampedSine(float hz, float tau, float amplitude = 1.0f, float phase = 0.0f);
    float Next() {
        double re = re_ * cr_ - im_ * ci_;
        im_ = re_ * ci_ + im_ * cr_;
        re_ = re;
        return static_cast<float>(im_);
    }

  private:
    double re_, im_, cr_, ci_;
};

// duration is how long the note is held (seconds); velocity 0..1.
Mono RenderNote(Instrument instrument, float midi, float duration, float velocity, Rng& rng);
Mono RenderDrum(Drum drum, float velocity, Rng& rng);

}  // namespace sfx
