/*
 * Collects notes and drum hits on a beat grid and turns them into a stereo loop. Adding only
 * stores an event; Render synthesises the events in the order they were added, lays them into a
 * buffer longer than the loop, applies the reverb and folds the excess back onto the start.
 */
#include "tools/sfxgen/score.h"

#include <cmath>
#include <stdexcept>

namespace sfx {

// The beat is rounded to whole samples once; loop length and onsets both derive from it, so they
// cannot drift apart.
Score::Score(float bpm, int beatsPerBar, int bars)
    : beatsPerBar_(beatsPerBar),
      bars_(bars),
      samplesPerBeat_(static_cast<std::size_t>(std::lround(60.0 * kSampleRate / bpm))) {}

std::size_t Score::BeatToSample(double beat) const {
    return static_cast<std::size_t>(std::llround(beat * static_cast<double>(samplesPerBeat_)));
}

void Score::Add(Instrument instrument, double beat, double length, float midi, float velocity, float pan) {
    // The end itself is refused because it is beat 0 of the next pass: 16 bars of 4 take onsets
    // below 64. The length is not checked, so a note may ring past the end.
    if (beat < 0.0 || beat >= TotalBeats()) throw std::runtime_error("note outside the loop");
    events_.push_back({false, instrument, Drum::Tick, beat, length, midi, velocity, pan});
}

void Score::AddDrum(Drum drum, double beat, float velocity, float pan) {
    if (beat < 0.0 || beat >= TotalBeats()) throw std::runtime_error("drum hit outside the loop");
    events_.push_back({true, Instrument::Pad, drum, beat, 0.0, 0.0f, velocity, pan});
}

Stereo Score::Render(std::uint64_t seed, const Mix& mix) const {
    std::size_t loop = LoopSamples();
    std::size_t total = loop + Samples(mix.tailSeconds);
    Stereo dry{Mono(total, 0.0f), Mono(total, 0.0f)};
    // One generator serves all events, so inserting a note can change the random detail of those
    // after it.
    Rng rng(seed);
    double secondsPerBeat = static_cast<double>(samplesPerBeat_) / kSampleRate;
    for (const Event& e : events_) {
        Mono note = e.drum ? RenderDrum(e.drumKind, e.velocity, rng)
                           : RenderNote(e.instrument, e.midi, static_cast<float>(e.length * secondsPerBeat),
                                        e.velocity, rng);
        auto [gl, gr] = PanGains(e.pan);
        std::size_t at = BeatToSample(e.beat);
        MixInto(dry.left, note, at, gl);
        MixInto(dry.right, note, at, gr);
    }
    Stereo wet = dry;
    Reverb room(mix.roomSize, mix.damping);
    room.Apply(dry, wet, mix.reverbWet);
    // Wrap the ring-out onto the start: the loop's end flows into its own beginning.
    Stereo out{Mono(wet.left.begin(), wet.left.begin() + static_cast<std::ptrdiff_t>(loop)),
               Mono(wet.right.begin(), wet.right.begin() + static_cast<std::ptrdiff_t>(loop))};
    // The modulo lets a tail longer than the loop wrap repeatedly: with a loop of 100 samples,
    // sample 250 lands on 50.
    for (std::size_t i = loop; i < total; ++i) {
        out.left[(i - loop) % loop] += wet.left[i];
        out.right[(i - loop) % loop] += wet.right[i];
    }
    return out;
}

}  // namespace sfx
