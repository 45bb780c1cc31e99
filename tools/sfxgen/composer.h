#pragma once

#include <string>
#include <vector>

#include "tools/sfxgen/dsp.h"

// Simple tonal composition in a major key: chords as scale degrees, and melodies made of short
// repeated phrases whose strong beats land on chord tones and whose other notes move by step.
namespace sfx {

// Degree 0 is the tonic; degrees below 0 or above 6 reach other octaves.
int ScaleNote(int tonicMidi, int degree);

struct MelodyNote {
    double beat;    // from the start of the piece
    double length;  // beats
    int degree;     // scale degree relative to the melody's tonic
    float accent;   // 0..1, louder on strong beats
};

struct MelodyStyle {
    int beatsPerBar = 4;
    // Rhythm cells, one per bar, each a list of note lengths in beats filling the bar.
    std::vector<std::vector<double>> cells;
    // Cells for a phrase's last bar: they end on a long note.
    std::vector<std::vector<double>> endings;
    int lowest = -2, highest = 9;  // degree range
    float restChance = 0.08f;      // a non-first note of a bar may become a rest
};

// chordPerBar: the chord root degree of each bar. form: one letter per four-bar phrase; a letter
// seen before repeats that phrase's first three bars with a freshly made last bar.
std::vector<MelodyNote> ComposeMelody(const MelodyStyle& style, const std::vector<int>& chordPerBar,
                                      const std::string& form, Rng& rng);

// Repeats a four-bar chord progression to fill the given number of bars.
std::vector<int> RepeatChords(const std::vector<int>& progression, int bars);

}  // namespace sfx
