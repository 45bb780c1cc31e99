/*
 * Composes and arranges the looping songs, each as a function that returns finished stereo audio.
 * A song expands its form string into one chord per bar, has a melody composed over those chords,
 * then walks the bars adding accompaniment to a Score and renders it. The form, the bar count and
 * the beats per bar must agree, because chords are looked up by bar and the Score throws on onsets
 * outside the loop. The melody draws from its own seeded generator and Render from another, so
 * changing the accompaniment leaves the tune alone.
 */
#include "tools/sfxgen/songs.h"

#include "tools/sfxgen/composer.h"
#include "tools/sfxgen/score.h"

namespace sfx {

namespace {

// The triad on a scale degree, voiced upwards from the first chord tone at or above `low`.
std::vector<int> Triad(int tonic, int root, int low) {
    std::vector<int> notes;
    // The search starts two octaves below the root and climbs the scale, so `low` should not lie
    // deeper than that. The chord may come out inverted, which keeps neighbouring chords in the
    // same range: in C major with low 55, root 0 gives 55, 60, 64 and root 4 gives 55, 59, 62.
    for (int d = root - 14; notes.size() < 3; ++d) {
        // Steps above the root within one octave, where 0, 2 and 4 are root, third and fifth. The
        // added 7 is needed because % keeps the sign of a negative difference: -12 becomes -5,
        // then 2, a third.
        int rel = ((d - root) % 7 + 7) % 7;
        if ((rel == 0 || rel == 2 || rel == 4) && ScaleNote(tonic, d) >= low)
            notes.push_back(ScaleNote(tonic, d));
    }
    return notes;
}

// Bass note: the chord root in the octave starting at `low`.
int BassNote(int tonic, int root, int low) {
    // Moves by whole octaves until the note lies in [low, low + 12), so the chord root keeps its
    // name. In C major, root 4 with low 36 goes 67, 55, 43.
    int note = ScaleNote(tonic, root);
    while (note >= low + 12) note -= 12;
    while (note < low) note += 12;
    return note;
}

// Legato scales only the sounding length, never the onset: at 0.85 a one-beat note stops after
// 0.85 beats and leaves a small gap before the next. The accent of each note scales the common
// velocity.
void AddMelody(Score& score, Instrument instrument, const std::vector<MelodyNote>& melody, int tonic,
               float velocity, float pan, float legato) {
    for (const MelodyNote& n : melody)
        score.Add(instrument, n.beat, n.length * legato, static_cast<float>(ScaleNote(tonic, n.degree)),
                  velocity * n.accent, pan);
}

// Joins the parts in the order of the form's letters, 'A' being parts[0]. The index is not
// checked, so each letter needs a part. With four chords to a part, "AABA" gives the 16 chords
// that a 16-bar song looks up by bar.
std::vector<int> Sections(const std::vector<std::vector<int>>& parts, const std::string& form) {
    std::vector<int> chords;
    for (char c : form) {
        const auto& part = parts[static_cast<std::size_t>(c - 'A')];
        chords.insert(chords.end(), part.begin(), part.end());
    }
    return chords;
}

// The values are, in order, reverb share, room size, damping and tail seconds. The tail must be
// long enough for the ring-out, since Render wraps only what fits in it.
const Score::Mix kDefaultMix{0.28f, 0.72f, 0.5f, 5.0f};

// Map theme, C major, 100 bpm: music box tune over a soft pad, round bass and a quiet shaker.
Stereo SongMapTheme() {
    const int tonic = 60;
    Score score(100.0f, 4, 16);
    std::vector<int> chords = Sections({{0, 4, 5, 3}, {3, 0, 1, 4}}, "AABA");
    Rng rng(101);
    MelodyStyle style;
    // Each cell and each ending adds up to one full bar, here 4 beats, as in 1.5 + 0.5 + 1 + 1.
    // Keep that sum when adding rhythms.
    style.cells = {{1, 1, 1, 1}, {1, 1, 2}, {0.5, 0.5, 1, 2}, {2, 1, 1}, {1.5, 0.5, 1, 1}, {1, 0.5, 0.5, 2}};
    style.endings = {{1, 1, 2}, {2, 2}, {1, 3}};
    auto melody = ComposeMelody(style, chords, "AABA", rng);
    AddMelody(score, Instrument::MusicBox, melody, tonic + 12, 0.55f, -0.15f, 1.0f);
    for (int bar = 0; bar < score.Bars(); ++bar) {
        int root = chords[static_cast<std::size_t>(bar)];
        double b = bar * 4.0;
        for (int note : Triad(tonic, root, 55))
            score.Add(Instrument::Pad, b, 3.6, static_cast<float>(note), 0.09f, 0.3f);
        score.Add(Instrument::Bass, b, 1.6, static_cast<float>(BassNote(tonic, root, 36)), 0.32f, 0.0f);
        // The second bass note repeats the root in even bars and takes the fifth, 7 semitones up,
        // in odd ones. A fixed 7 stays in a major key for roots 0 to 5, but would leave it for
        // root 6.
        score.Add(Instrument::Bass, b + 2.0, 1.6,
                  static_cast<float>(BassNote(tonic, root, 36) + (bar % 2 ? 7 : 0)), 0.26f, 0.0f);
        auto triad = Triad(tonic, root, 67);
        // A quiet broken chord on the off-beats, between the beats of the bar. There are four
        // notes but three chord tones, so k % 3 returns to the lowest for the last one.
        for (int k = 0; k < 4; ++k)
            score.Add(Instrument::MusicBox, b + 0.5 + k, 0.5,
                      static_cast<float>(triad[static_cast<std::size_t>(k % 3)]), 0.12f, 0.45f);
        for (int k = 0; k < 4; ++k) score.AddDrum(Drum::Shaker, b + k + 0.5, 0.10f, 0.5f);
    }
    return score.Render(1, kDefaultMix);
}

// F major, 116 bpm: marimba tune with marimba broken chords, plucked bass and a wood block.
Stereo SongMarimba() {
    const int tonic = 65;
    Score score(116.0f, 4, 20);
    // Five letters of four chords fill the 20 bars. Part C ends with two bars on the home chord,
    // which is also the chord the loop starts on.
    std::vector<int> chords = Sections({{0, 5, 3, 4}, {1, 4, 0, 3}, {3, 4, 0, 0}}, "AABBC");
    Rng rng(202);
    MelodyStyle style;
    style.cells = {{0.5, 0.5, 0.5, 0.5, 1, 1}, {1, 0.5, 0.5, 1, 1}, {0.5, 0.5, 1, 0.5, 0.5, 1}, {1, 1, 1, 1}};
    style.endings = {{0.5, 0.5, 1, 2}, {1, 1, 2}};
    style.restChance = 0.12f;
    auto melody = ComposeMelody(style, chords, "AABBC", rng);
    AddMelody(score, Instrument::Marimba, melody, tonic + 12, 0.6f, -0.25f, 1.0f);
    // Indices into the triad: low, high, middle, high. For the first chord, 57, 60, 65, the eighth
    // notes run 57, 65, 60, 65, and the even ones are struck harder to mark the beat.
    static constexpr int kBroken[8] = {0, 2, 1, 2, 0, 2, 1, 2};
    for (int bar = 0; bar < score.Bars(); ++bar) {
        int root = chords[static_cast<std::size_t>(bar)];
        double b = bar * 4.0;
        auto triad = Triad(tonic, root, 57);
        for (int k = 0; k < 8; ++k)
            score.Add(Instrument::Marimba, b + 0.5 * k, 0.5, static_cast<float>(triad[kBroken[k]]),
                      k % 2 ? 0.16f : 0.22f, 0.35f);
        int bass = BassNote(tonic, root, 38);
        score.Add(Instrument::Pluck, b, 1.5, static_cast<float>(bass), 0.5f, 0.0f);
        score.Add(Instrument::Pluck, b + 2.0, 1.0, static_cast<float>(bass + 7), 0.4f, 0.0f);
        score.Add(Instrument::Pluck, b + 3.0, 1.0, static_cast<float>(bass), 0.35f, 0.0f);
        score.AddDrum(Drum::WoodBlock, b + 1.0, 0.09f, -0.5f);
        score.AddDrum(Drum::WoodBlock, b + 3.0, 0.09f, -0.5f);
    }
    return score.Render(2, kDefaultMix);
}

// G major waltz, 138 bpm in three: plucked strings, oom-pah-pah, with a glockenspiel at phrase ends.
Stereo SongWaltz() {
    const int tonic = 67;
    Score score(138.0f, 3, 32);
    std::vector<int> chords = Sections({{0, 3, 4, 0}, {5, 1, 4, 0}, {3, 0, 1, 4}}, "AABACABA");
    Rng rng(303);
    MelodyStyle style;
    // The style has its own bar length, which must match the Score's. The cells and endings below
    // therefore add up to 3 beats.
    style.beatsPerBar = 3;
    style.cells = {{1, 1, 1}, {2, 1}, {1, 0.5, 0.5, 1}, {1.5, 0.5, 1}};
    style.endings = {{1, 2}, {3}};
    auto melody = ComposeMelody(style, chords, "AABACABA", rng);
    AddMelody(score, Instrument::Pluck, melody, tonic, 0.55f, -0.2f, 1.0f);
    for (int bar = 0; bar < score.Bars(); ++bar) {
        int root = chords[static_cast<std::size_t>(bar)];
        double b = bar * 3.0;
        score.Add(Instrument::Pluck, b, 1.0, static_cast<float>(BassNote(tonic, root, 40)), 0.4f, 0.1f);
        // Chords are strummed upwards, a few milliseconds between strings.
        for (int beat = 1; beat < 3; ++beat) {
            // The offset is in beats, so it follows the tempo: 0.03 beats at 138 bpm is about 13
            // ms, and the three strings start at 0, 13 and 26 ms.
            double strum = 0.0;
            for (int note : Triad(tonic, root, 55)) {
                score.Add(Instrument::Pluck, b + beat + strum, 0.6, static_cast<float>(note), 0.14f, 0.35f);
                strum += 0.03;
            }
        }
        for (int note : Triad(tonic, root, 50))
            score.Add(Instrument::Pad, b, 2.9, static_cast<float>(note), 0.05f, -0.3f);
        // The last bar of each four-bar part: bars 3, 7, 11 and so on, counted from 0.
        if (bar % 4 == 3)
            score.Add(Instrument::Glockenspiel, b, 1.0, static_cast<float>(ScaleNote(tonic + 12, root)), 0.2f,
                      0.5f);
    }
    return score.Render(3, kDefaultMix);
}

// D major, 76 bpm: slow dreamy pads, a glockenspiel tune and a soft bass; no drums, more room.
Stereo SongDream() {
    const int tonic = 62;
    Score score(76.0f, 4, 12);
    std::vector<int> chords = Sections({{0, 2, 3, 0}, {5, 3, 4, 4}}, "ABA");
    Rng rng(404);
    MelodyStyle style;
    style.cells = {{2, 2}, {4}, {1, 1, 2}, {3, 1}, {2, 1, 1}};
    style.endings = {{4}, {2, 2}};
    style.restChance = 0.0f;
    auto melody = ComposeMelody(style, chords, "ABA", rng);
    // The same melody is added twice, the flute an octave below the glockenspiel and much softer.
    // Both share their onsets, so they sound as one blended voice.
    AddMelody(score, Instrument::Glockenspiel, melody, tonic + 12, 0.4f, 0.15f, 1.0f);
    AddMelody(score, Instrument::Flute, melody, tonic, 0.12f, -0.3f, 0.95f);
    for (int bar = 0; bar < score.Bars(); ++bar) {
        int root = chords[static_cast<std::size_t>(bar)];
        double b = bar * 4.0;
        for (int note : Triad(tonic, root, 54))
            score.Add(Instrument::Pad, b, 3.8, static_cast<float>(note), 0.1f, -0.2f);
        score.Add(Instrument::Bass, b, 3.5, static_cast<float>(BassNote(tonic, root, 38)), 0.3f, 0.0f);
        // One chord tone on each of beats 2 to 4, climbing. The first chord gives 74, 78, 81,
        // leaving the downbeat to the bass and pad.
        auto high = Triad(tonic, root, 74);
        for (int k = 0; k < 3; ++k)
            score.Add(Instrument::MusicBox, b + 1.0 + k, 1.0,
                      static_cast<float>(high[static_cast<std::size_t>(k)]), 0.07f, 0.6f);
    }
    return score.Render(4, {0.4f, 0.85f, 0.45f, 6.0f});
}

// B flat major, 108 bpm: bouncy flute tune, off-beat marimba chords, soft kick and shaker.
Stereo SongBouncy() {
    const int tonic = 58;
    Score score(108.0f, 4, 20);
    std::vector<int> chords = Sections({{0, 3, 0, 4}, {5, 3, 1, 4}}, "ABABA");
    Rng rng(505);
    MelodyStyle style;
    style.cells = {{1, 0.5, 0.5, 1, 1}, {0.5, 0.5, 0.5, 0.5, 2}, {1.5, 0.5, 1.5, 0.5}, {1, 1, 0.5, 0.5, 1}};
    style.endings = {{1, 1, 2}, {0.5, 0.5, 1, 2}};
    auto melody = ComposeMelody(style, chords, "ABABA", rng);
    // The short legato of 0.85 detaches the flute notes.
    AddMelody(score, Instrument::Flute, melody, tonic + 12, 0.42f, 0.1f, 0.85f);
    for (int bar = 0; bar < score.Bars(); ++bar) {
        int root = chords[static_cast<std::size_t>(bar)];
        double b = bar * 4.0;
        for (int k = 0; k < 4; ++k)
            for (int note : Triad(tonic, root, 58))
                score.Add(Instrument::Marimba, b + k + 0.5, 0.4, static_cast<float>(note), 0.11f, -0.35f);
        int bass = BassNote(tonic, root, 34);
        // Root, octave, fifth: for the first chord 34, then 46 just before the third beat, then 41
        // on it.
        score.Add(Instrument::Bass, b, 1.0, static_cast<float>(bass), 0.36f, 0.0f);
        score.Add(Instrument::Bass, b + 1.5, 0.5, static_cast<float>(bass + 12), 0.22f, 0.0f);
        score.Add(Instrument::Bass, b + 2.0, 1.0, static_cast<float>(bass + 7), 0.3f, 0.0f);
        score.AddDrum(Drum::SoftKick, b, 0.32f, 0.0f);
        score.AddDrum(Drum::SoftKick, b + 2.0, 0.26f, 0.0f);
        // Odd steps fall between the beats and are the louder ones, matching the off-beat marimba
        // chords.
        for (int k = 0; k < 8; ++k) score.AddDrum(Drum::Shaker, b + 0.5 * k, k % 2 ? 0.12f : 0.07f, 0.4f);
    }
    return score.Render(5, kDefaultMix);
}

// A major, 96 bpm: soft electric-piano tune, plucked arpeggios, a pad and gentle claps.
Stereo SongKeys() {
    const int tonic = 69;
    Score score(96.0f, 4, 16);
    std::vector<int> chords = Sections({{0, 5, 1, 4}, {3, 4, 2, 5}}, "AABA");
    Rng rng(606);
    MelodyStyle style;
    style.cells = {{1, 1, 2}, {0.5, 0.5, 1, 1, 1}, {2, 0.5, 0.5, 1}, {1, 1, 1, 1}};
    style.endings = {{2, 2}, {1, 3}};
    auto melody = ComposeMelody(style, chords, "AABA", rng);
    AddMelody(score, Instrument::Keys, melody, tonic, 0.45f, -0.1f, 0.9f);
    // Up and down through the triad: the first chord, 57, 61, 64, is played as 57, 61, 64, 61,
    // twice a bar.
    static constexpr int kArp[8] = {0, 1, 2, 1, 0, 1, 2, 1};
    for (int bar = 0; bar < score.Bars(); ++bar) {
        int root = chords[static_cast<std::size_t>(bar)];
        double b = bar * 4.0;
        auto triad = Triad(tonic, root, 57);
        for (int k = 0; k < 8; ++k)
            score.Add(Instrument::Pluck, b + 0.5 * k, 0.45, static_cast<float>(triad[kArp[k]]), 0.2f, 0.4f);
        for (int note : Triad(tonic, root, 52))
            score.Add(Instrument::Pad, b, 3.7, static_cast<float>(note), 0.07f, -0.4f);
        score.Add(Instrument::Bass, b, 2.5, static_cast<float>(BassNote(tonic, root, 33)), 0.33f, 0.0f);
        // Claps mark beats 2 and 4; the tick falls halfway between beats 3 and 4 on the other
        // side.
        score.AddDrum(Drum::Clap, b + 1.0, 0.1f, 0.2f);
        score.AddDrum(Drum::Clap, b + 3.0, 0.1f, 0.2f);
        score.AddDrum(Drum::Tick, b + 2.5, 0.08f, -0.5f);
    }
    return score.Render(6, kDefaultMix);
}

// The good-night lullaby, E flat major, 66 bpm in a rocking three: a music-box tune over a warm
// pad, a low bass on each downbeat and two soft chord tones after it, a glockenspiel at phrase
// ends; no drums, a large room.
Stereo SongLullaby() {
    const int tonic = 63;
    Score score(66.0f, 3, 16);
    std::vector<int> chords = Sections({{0, 3, 4, 0}, {5, 3, 1, 4}}, "AABA");
    Rng rng(707);
    MelodyStyle style;
    style.beatsPerBar = 3;
    style.cells = {{2, 1}, {3}, {1, 1, 1}, {1.5, 0.5, 1}};
    style.endings = {{3}, {2, 1}};
    style.restChance = 0.0f;
    auto melody = ComposeMelody(style, chords, "AABA", rng);
    AddMelody(score, Instrument::MusicBox, melody, tonic + 12, 0.45f, -0.1f, 1.0f);
    for (int bar = 0; bar < score.Bars(); ++bar) {
        int root = chords[static_cast<std::size_t>(bar)];
        double b = bar * 3.0;
        for (int note : Triad(tonic, root, 51))
            score.Add(Instrument::Pad, b, 2.9, static_cast<float>(note), 0.09f, 0.2f);
        score.Add(Instrument::Bass, b, 2.6, static_cast<float>(BassNote(tonic, root, 36)), 0.26f, 0.0f);
        // Only the upper two tones are used, since the bass holds the downbeat. For the first
        // chord, 63, 67, 70, they are 67 and 70.
        auto triad = Triad(tonic, root, 63);
        score.Add(Instrument::MusicBox, b + 1.0, 1.0, static_cast<float>(triad[1]), 0.08f, 0.45f);
        score.Add(Instrument::MusicBox, b + 2.0, 1.0, static_cast<float>(triad[2]), 0.07f, 0.45f);
        if (bar % 4 == 3)
            score.Add(Instrument::Glockenspiel, b, 2.0, static_cast<float>(ScaleNote(tonic + 24, root)), 0.1f,
                      -0.4f);
    }
    return score.Render(7, {0.45f, 0.88f, 0.45f, 6.0f});
}

}  // namespace

// The list is built on the first call and lives until the program ends. The caller keeps pointers
// to its elements while worker threads render, so it must stay a lasting object and not be
// returned by value.
const std::vector<SongRecipe>& AllSongs() {
    static const std::vector<SongRecipe> songs = {
        {"bgSong1", SongMapTheme},  {"bgSong2", SongMarimba}, {"bgSong3", SongWaltz},
        {"bgSong4", SongDream},     {"bgSong5", SongBouncy},  {"bgSong6", SongKeys},
        {"bgLullaby", SongLullaby},
    };
    return songs;
}

}  // namespace sfx
