// Interface sounds: soft clicks, balloon pops, whooshes, the "not now" boing and happy chimes.
#include "tools/sfxgen/effect_kit.h"
#include "tools/sfxgen/effects.h"
#include "tools/sfxgen/instruments.h"

namespace sfx {

namespace {

// Soft rounded click: a quickly falling sine blip over a low body and a small wooden tick. The
// blip settles at 1.25 kHz and rings for about 50 ms, and the body comes in 3 ms after it, softly,
// so that the click carries over the music without a sharper attack.
Mono ButtonClick() {
    Rng rng(11);
    Mono out = ToneSweep(0.16f, {{0.0f, 1600.0f}, {0.015f, 1300.0f}, {0.1f, 1250.0f}}, 0.001f, 0.05f, 0.2f);
    Place(out, 0.003f, ToneSweep(0.16f, Curve(480.0f), 0.005f, 0.08f), 0.35f);
    Place(out, 0.0f, NoiseBurst(0.03f, 1500.0f, 4000.0f, 0.0005f, 0.004f, rng), 0.25f);
    return out;
}

// Lighter, higher tick for keypads and sorting.
Mono Click1() {
    Rng rng(12);
    Mono out = Silence(0.1f);
    DampedSine a(2100.0f, 0.014f), b(3150.0f, 0.008f, 0.4f);
    for (float& v : out) v = a.Next() + b.Next();
    Place(out, 0.0f, NoiseBurst(0.02f, 3000.0f, 7000.0f, 0.0003f, 0.002f, rng), 0.5f);
    for (std::size_t i = 0; i < 30 && i < out.size(); ++i) out[i] *= static_cast<float>(i) / 30.0f;
    return out;
}

// A balloon bursting: a bright crack of noise, a falling rubbery body and a few skin flaps. The
// body sits in the middle of the range and rings a little, so that the pop carries on a tablet's
// small speakers and over the music, not only as a click.
Mono BalloonPop(std::uint64_t seed, float brightness, float bodyHz, float flaps) {
    Rng rng(seed);
    Mono out = Silence(0.35f);
    Place(out, 0.0f, NoiseBurst(0.2f, 450.0f, brightness, 0.0004f, 0.014f, rng), 0.8f);
    Place(out, 0.0f, NoiseBurst(0.05f, 2000.0f, brightness, 0.0002f, 0.0025f, rng), 0.6f);
    Place(out, 0.0f, NoiseBurst(0.12f, 900.0f, 3500.0f, 0.0005f, 0.03f, rng), 0.5f);
    Place(out, 0.0f,
          ToneSweep(0.3f, {{0.0f, bodyHz * 2.5f}, {0.03f, bodyHz}, {0.25f, bodyHz * 0.8f}}, 0.001f, 0.09f,
                    0.35f, 0.15f),
          1.3f);
    for (int k = 0; k < 3; ++k)
        Place(out, 0.018f + 0.017f * k + rng.Range(0.0f, 0.008f),
              NoiseBurst(0.03f, 800.0f, 5000.0f, 0.0005f, 0.003f, rng), flaps * (0.5f - 0.12f * k));
    return WithRoom(out, 0.25f, 0.4f, 0.3f);
}

Mono BalloonPopMain() {
    return BalloonPop(13, 8000.0f, 190.0f, 1.0f);
}

// The start balloon: a lighter pop with a tiny bell sparkle after it.
Mono StartBalloonPop() {
    Rng rng(14);
    Mono out = BalloonPop(14, 7000.0f, 240.0f, 0.6f);
    out.resize(Samples(0.8f), 0.0f);
    Place(out, 0.035f, RenderNote(Instrument::Glockenspiel, 96.0f, 0.3f, 0.3f, rng));
    Place(out, 0.09f, RenderNote(Instrument::Glockenspiel, 100.0f, 0.3f, 0.24f, rng));
    Place(out, 0.15f, RenderNote(Instrument::Glockenspiel, 103.0f, 0.35f, 0.2f, rng));
    Shorten(out, 0.9f, 0.4f);
    return out;
}

// Second pop: a round "bloop" that rises like a cork, with only a little crack.
Mono CorkPop() {
    Rng rng(15);
    Mono out = ToneSweep(0.3f, {{0.0f, 260.0f}, {0.05f, 1050.0f}, {0.3f, 1150.0f}}, 0.002f, 0.045f, 0.15f);
    Place(out, 0.0f, NoiseBurst(0.1f, 600.0f, 6000.0f, 0.0004f, 0.006f, rng), 0.6f);
    return WithRoom(out, 0.2f, 0.4f, 0.25f);
}

// Soft earthy pop: a falling plop with crumbs of filtered noise.
Mono DirtPop() {
    Rng rng(16);
    Mono out = ToneSweep(0.35f, {{0.0f, 420.0f}, {0.06f, 140.0f}, {0.3f, 110.0f}}, 0.002f, 0.05f, 0.1f);
    Place(out, 0.0f, NoiseBurst(0.2f, 150.0f, 1400.0f, 0.002f, 0.03f, rng), 0.7f);
    for (int k = 0; k < 7; ++k)
        Place(out, 0.04f + rng.Range(0.0f, 0.16f), NoiseBurst(0.02f, 500.0f, 2500.0f, 0.0005f, 0.003f, rng),
              rng.Range(0.08f, 0.2f));
    return out;
}

// Airy whoosh: noise through a band-pass whose centre glides, with a swelling and fading level.
Mono Whoosh(std::uint64_t seed, float seconds, const Curve& centre, const Curve& level) {
    Rng rng(seed);
    Mono out = Silence(seconds);
    Svf band, air;
    air.Set(7000.0f, 0.7f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        float c = centre.At(t);
        band.Set(c, 1.3f);
        float noise = rng.Bipolar();
        out[i] = level.At(t) * (band.Band(noise) + 0.12f * air.Low(noise) * (c / 3000.0f));
    }
    return out;
}

Mono WhooshIn() {
    return Whoosh(17, 0.5f, {{0.0f, 350.0f}, {0.3f, 1500.0f}, {0.5f, 2400.0f}},
                  {{0.0f, 0.0f}, {0.22f, 1.0f}, {0.32f, 0.8f}, {0.5f, 0.0f}});
}

Mono WhooshOut() {
    return Whoosh(18, 0.4f, {{0.0f, 2600.0f}, {0.15f, 1300.0f}, {0.4f, 420.0f}},
                  {{0.0f, 0.0f}, {0.07f, 1.0f}, {0.18f, 0.75f}, {0.4f, 0.0f}});
}

// Gentle "uh-oh": two soft falling notes with a springy wobble, not a harsh buzzer.
Mono ChildLock() {
    Mono out = Silence(0.55f);
    const float notes[2] = {330.0f, 262.0f};
    for (int k = 0; k < 2; ++k) {
        Mono tone = Silence(0.26f);
        Osc tri, sq;
        Svf lp;
        lp.Set(1400.0f, 0.8f);
        for (std::size_t i = 0; i < tone.size(); ++i) {
            float t = static_cast<float>(i) / kSampleRate;
            float wobble = 1.0f + 0.05f * Decay(t, 0.07f) * std::sin(kTwoPi * 14.0f * t);
            float hz = notes[k] * wobble * (1.0f - 0.04f * t);
            float v = tri.Triangle(hz) + 0.35f * sq.Square(hz);
            tone[i] = lp.Low(v) * AttackDecay(t, 0.008f, 0.09f);
        }
        FadeEdges(tone, 0.0f, 0.05f);
        Place(out, 0.19f * k, tone, k == 0 ? 0.9f : 1.0f);
    }
    return out;
}

// Happy placement chime: a quick rising triad of bells ending on a sparkle.
Mono ClickFun() {
    Rng rng(19);
    Mono out = Silence(1.0f);
    const float notes[4] = {84.0f, 88.0f, 91.0f, 96.0f};
    for (int k = 0; k < 4; ++k) {
        Place(out, 0.055f * k, RenderNote(Instrument::Glockenspiel, notes[k], 0.2f, 0.5f, rng));
        Place(out, 0.055f * k, RenderNote(Instrument::Bell, notes[k] - 12.0f, 0.2f, 0.22f, rng));
    }
    out = WithRoom(out, 0.3f, 0.55f, 0.4f);
    Shorten(out, 1.5f, 0.6f);
    return out;
}

// Success jingle: marimba run up a C major arpeggio into a bright held chord with bells on top.
Mono SuccessBuy() {
    Rng rng(20);
    Mono out = Silence(1.9f);
    const float run[4] = {67.0f, 72.0f, 76.0f, 79.0f};
    for (int k = 0; k < 4; ++k) {
        Place(out, 0.09f * k, RenderNote(Instrument::Marimba, run[k], 0.1f, 0.6f, rng));
        Place(out, 0.09f * k, RenderNote(Instrument::Glockenspiel, run[k] + 12.0f, 0.1f, 0.2f, rng));
    }
    const float chord[4] = {72.0f, 76.0f, 79.0f, 84.0f};
    for (float n : chord) {
        Place(out, 0.4f, RenderNote(Instrument::Marimba, n, 0.5f, 0.45f, rng));
        Place(out, 0.4f, RenderNote(Instrument::Bell, n + 12.0f, 0.5f, 0.14f, rng));
    }
    Place(out, 0.4f, RenderNote(Instrument::Pad, 60.0f, 0.7f, 0.35f, rng));
    for (int k = 0; k < 5; ++k)
        Place(out, 0.45f + 0.07f * k,
              RenderNote(Instrument::Glockenspiel, 96.0f + (k % 2 ? 4.0f : 7.0f), 0.1f, 0.1f, rng));
    out = WithRoom(out, 0.3f, 0.6f, 0.4f);
    Shorten(out, 2.6f, 0.8f);
    return out;
}

}  // namespace

// Bedtime touch: one round music-box note with a faint bell an octave up, in a soft room. The game
// plays it at pentatonic pitches, so its note is the scale's root.
Mono SoftChime() {
    Rng rng(18);
    Mono out = Silence(1.2f);
    Place(out, 0.0f, RenderNote(Instrument::MusicBox, 76.0f, 0.6f, 0.45f, rng));
    Place(out, 0.004f, RenderNote(Instrument::Bell, 88.0f, 0.4f, 0.08f, rng));
    return WithRoom(out, 0.35f, 0.6f, 0.6f);
}

std::vector<EffectRecipe> InterfaceEffects() {
    return {
        // The interface click answers a touch on a map icon or an interface button, most often over
        // the map's song: it is raised towards the start balloon's floor, and the loudness cap
        // (-14 dBFS RMS) then holds it.
        {"buttonClick", ButtonClick, false, -10.0f},
        // The start balloon is the child's very first touch: it carries a little more.
        {"buttonClick2", StartBalloonPop, false, -10.0f},
        {"click1", Click1},
        {"67 balon poci", BalloonPopMain},
        {"44 barva na balon", CorkPop},
        {"dirtPop", DirtPop},
        {"whoosh", WhooshIn},
        {"whoosh2", WhooshOut},
        {"childLock", ChildLock},
        {"clickFun", ClickFun},
        {"successBuy", SuccessBuy},
        {"softChime", SoftChime},
    };
}

}  // namespace sfx
