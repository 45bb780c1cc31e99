#pragma once

#include <cstdint>
#include <vector>

#include "tools/sfxgen/dsp.h"
#include "tools/sfxgen/instruments.h"

// A looping piece of music: notes placed on a beat grid whose length is a whole number of bars.
// Rendering adds the reverb, then wraps everything that rings past the loop end onto the start,
// so the file repeats without a seam.
namespace sfx {

class Score {
  public:
    Score(float bpm, int beatsPerBar, int bars);

    int BeatsPerBar() const { return beatsPerBar_; }
    int Bars() const { return bars_; }
    double TotalBeats() const { return static_cast<double>(beatsPerBar_) * bars_; }
    std::size_t LoopSamples() const { return samplesPerBeat_ * static_cast<std::size_t>(TotalBeats()); }

    // beat counts from 0 at the loop start; length in beats. Onsets must lie inside the loop.
    void Add(Instrument instrument, double beat, double length, float midi, float velocity, float pan);
    void AddDrum(Drum drum, double beat, float velocity, float pan);

    struct Mix {
        float reverbWet = 0.25f;
        float roomSize = 0.7f;
        float damping = 0.5f;
        float tailSeconds = 4.0f;
    };
    Stereo Render(std::uint64_t seed, const Mix& mix) const;

  private:
    struct Event {
        bool drum;
        Instrument instrument;
        Drum drumKind;
        double beat;
        double length;
        float midi, velocity, pan;
    };
    std::size_t BeatToSample(double beat) const;

    int beatsPerBar_, bars_;
    std::size_t samplesPerBeat_;
    std::vector<Event> events_;
};

}  // namespace sfx
