#include "tools/sfxgen/composer.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace sfx {

int ScaleNote(int tonicMidi, int degree) {
    static constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
    int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    int step = degree - octave * 7;
    return tonicMidi + 12 * octave + kMajor[step];
}

namespace {

bool IsChordTone(int degree, int chordRoot) {
    int rel = ((degree - chordRoot) % 7 + 7) % 7;
    return rel == 0 || rel == 2 || rel == 4;
}

// The chord tone nearest to the previous note, with a mild random preference for small leaps.
int NearChordTone(int previous, int chordRoot, const MelodyStyle& style, Rng& rng) {
    int best = previous;
    float bestScore = 1e9f;
    for (int d = style.lowest; d <= style.highest; ++d) {
        if (!IsChordTone(d, chordRoot)) continue;
        float score = static_cast<float>(std::abs(d - previous)) + rng.Range(0.0f, 2.2f);
        if (d == previous) score += 2.0f;               // repeated notes are fine but a little dull
        if (std::abs(d - previous) > 4) score += 2.0f;  // big leaps are hard to sing
        if (score < bestScore) {
            bestScore = score;
            best = d;
        }
    }
    return best;
}

struct Phrase {
    std::vector<MelodyNote> notes;  // beats relative to the phrase start
};

Phrase MakePhrase(const MelodyStyle& style, const int* chords, int& previous, bool final, int firstBar,
                  Rng& rng) {
    Phrase phrase;
    // Rising in the first half, falling back in the second: an arch.
    for (int bar = firstBar; bar < 4; ++bar) {
        const auto& cellSet = bar == 3 ? style.endings : style.cells;
        const auto& cell = cellSet[static_cast<std::size_t>(rng.Int(static_cast<int>(cellSet.size())))];
        double beat = bar * style.beatsPerBar;
        int direction = bar < 2 ? 1 : -1;
        for (std::size_t n = 0; n < cell.size(); ++n) {
            double length = cell[n];
            // Strong beats: the downbeat, and in four the middle of the bar.
            double inBar = std::fmod(beat, static_cast<double>(style.beatsPerBar));
            bool strong = inBar < 1e-6 || (style.beatsPerBar == 4 && std::fabs(inBar - 2.0) < 1e-6);
            bool last = bar == 3 && n + 1 == cell.size();
            int degree;
            if (last) {
                // Phrase endings settle: on the tonic at the very end, elsewhere on a chord tone.
                degree = final ? (previous > 4 ? 7 : 0) : NearChordTone(previous, chords[bar], style, rng);
            } else if (strong) {
                degree = NearChordTone(previous, chords[bar], style, rng);
            } else {
                float r = rng.Uniform();
                int step = r < 0.7f ? 1 : (r < 0.9f ? 2 : 0);
                if (rng.Chance(0.25f)) direction = -direction;
                degree = previous + direction * step;
                if (degree > style.highest || degree < style.lowest) degree = previous - direction * step;
            }
            bool rest = n > 0 && !last && rng.Chance(style.restChance);
            if (!rest) {
                float accent = inBar < 1e-6 ? 1.0f : (strong ? 0.85f : 0.7f);
                phrase.notes.push_back({beat, length, degree, accent});
                previous = degree;
            }
            beat += length;
        }
    }
    return phrase;
}

}  // namespace

std::vector<MelodyNote> ComposeMelody(const MelodyStyle& style, const std::vector<int>& chordPerBar,
                                      const std::string& form, Rng& rng) {
    std::vector<MelodyNote> out;
    std::map<char, Phrase> made;
    int previous = 2;
    for (std::size_t p = 0; p < form.size(); ++p) {
        const int* chords = &chordPerBar[(p * 4) % chordPerBar.size()];
        char letter = form[p];
        bool final = p + 1 == form.size();
        auto found = made.find(letter);
        Phrase phrase;
        if (found == made.end()) {
            phrase = MakePhrase(style, chords, previous, final, 0, rng);
            made[letter] = phrase;
        } else {
            // A repeat keeps the first three bars and finds a new last bar: familiar, yet it moves on.
            phrase = found->second;
            double cut = 3.0 * style.beatsPerBar;
            std::erase_if(phrase.notes, [&](const MelodyNote& n) { return n.beat >= cut; });
            previous = phrase.notes.empty() ? previous : phrase.notes.back().degree;
            Phrase fresh = MakePhrase(style, chords, previous, final, 3, rng);
            phrase.notes.insert(phrase.notes.end(), fresh.notes.begin(), fresh.notes.end());
        }
        double offset = static_cast<double>(p) * 4.0 * style.beatsPerBar;
        for (MelodyNote n : phrase.notes) {
            n.beat += offset;
            out.push_back(n);
        }
        if (!phrase.notes.empty()) previous = phrase.notes.back().degree;
    }
    return out;
}

std::vector<int> RepeatChords(const std::vector<int>& progression, int bars) {
    std::vector<int> out;
    for (int i = 0; i < bars; ++i)
        out.push_back(progression[static_cast<std::size_t>(i) % progression.size()]);
    return out;
}

}  // namespace sfx
