// Things in the games: the engine, a sliding door, coins, springy boings, balls, a toy siren and a
// washing machine.
#include "tools/sfxgen/effect_kit.h"
#include "tools/sfxgen/effects.h"
#include "tools/sfxgen/instruments.h"

namespace sfx {

namespace {

// Cartoon engine purr, played looping: firing pulses at a steady rate ring a low resonance, with
// muffled exhaust noise. The pulse pattern repeats a whole number of times in the loop, and the
// noise's overhang is crossfaded onto the start.
Mono EngineRunning() {
    const float loopSeconds = 1.2f, firingHz = 20.0f, warmup = 0.4f, fade = 0.15f;
    static constexpr float kPulse[4] = {1.0f, 0.75f, 0.9f, 0.7f};  // an uneven four-beat rhythm
    Rng rng(31);
    std::size_t loop = Samples(loopSeconds), skip = Samples(warmup);
    Mono raw(skip + loop + Samples(fade), 0.0f);
    // The body resonance gives weight; the throat and rattle bands carry the purr on small speakers.
    Svf body, throat, rattle, exhaust;
    body.Set(150.0f, 2.5f);
    throat.Set(480.0f, 3.0f);
    rattle.Set(1100.0f, 2.0f);
    exhaust.Set(600.0f, 0.7f);
    Osc hum;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate - warmup;
        float cycles = (t + 10.0f) * firingHz;  // offset keeps it positive during the warm-up
        int pulse = static_cast<int>(cycles);
        float within = (cycles - static_cast<float>(pulse)) / firingHz;
        float kick = kPulse[pulse % 4] * AttackDecay(within, 0.0015f, 0.006f);
        float noise = rng.Bipolar();
        float excite = kick * (0.7f + 0.3f * noise);
        float v = body.Band(excite) * 0.7f + throat.Band(excite) * 2.2f + rattle.Band(noise * kick) * 0.6f +
                  exhaust.Low(noise) * kick * 0.4f;
        v += 0.06f * hum.Sine(2.0f * firingHz);
        raw[i] = SoftClip(v * 1.5f);
    }
    Mono steady(raw.begin() + static_cast<std::ptrdiff_t>(skip), raw.end());
    return LoopCrossfade(steady, loop, Samples(fade));
}

// A short sliding door: rolling friction that speeds up and slows down, then a soft stop.
Mono SlideDoor() {
    Rng rng(32);
    const float seconds = 0.95f, stop = 0.66f;
    Mono out = Silence(seconds);
    Svf friction, rumble;
    Curve speed{{0.0f, 0.0f}, {0.15f, 1.0f}, {0.5f, 0.8f}, {stop, 0.25f}, {stop + 0.02f, 0.0f}};
    float wheel = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        float s = speed.At(t);
        friction.Set(700.0f + 700.0f * s, 2.0f);
        rumble.Set(180.0f + 60.0f * s, 0.9f);
        wheel += (18.0f + 22.0f * s) / kSampleRate;
        float clatter = 0.7f + 0.3f * std::sin(kTwoPi * wheel);
        float noise = rng.Bipolar();
        out[i] = s * (0.5f * friction.Band(noise) + 0.9f * rumble.Low(noise) * clatter);
    }
    Place(out, stop, ToneSweep(0.25f, {{0.0f, 110.0f}, {0.08f, 65.0f}}, 0.002f, 0.06f, 0.3f), 0.8f);
    Place(out, stop, NoiseBurst(0.1f, 100.0f, 1200.0f, 0.001f, 0.015f, rng), 0.5f);
    return out;
}

// One metal coin clink: a few inharmonic partials ringing briefly.
Mono Clink(Rng& rng) {
    float f = rng.Range(2600.0f, 4200.0f);
    Mono out = Silence(0.3f);
    const float ratios[4] = {1.0f, 1.47f, 2.09f, 2.56f};
    for (int k = 0; k < 4; ++k) {
        DampedSine s(f * ratios[k], rng.Range(0.05f, 0.11f) / (1.0f + 0.5f * k), 1.0f / (1.0f + k));
        for (float& v : out) v += s.Next();
    }
    Place(out, 0.0f, NoiseBurst(0.01f, 4000.0f, 12000.0f, 0.0002f, 0.0012f, rng), 0.6f);
    return out;
}

// Coins tumbling into a pile, then a soft puff of smoke.
Mono CoinsSmoke() {
    Rng rng(33);
    Mono out = Silence(1.1f);
    for (int k = 0; k < 8; ++k)
        Place(out, 0.01f + 0.045f * k + rng.Range(0.0f, 0.03f), Clink(rng), rng.Range(0.3f, 0.55f));
    Mono puff = Silence(0.8f);
    Svf lp;
    for (std::size_t i = 0; i < puff.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        lp.Set(2200.0f * Decay(t, 0.25f) + 300.0f, 0.7f);
        puff[i] = lp.Low(rng.Bipolar()) * AttackDecay(t, 0.05f, 0.18f);
    }
    Place(out, 0.25f, puff, 1.1f);
    return WithRoom(out, 0.2f, 0.5f, 0.3f);
}

// Elastic boing: a tone that stretches upwards with a decaying springy vibrato.
Mono Pumpa() {
    Mono out = Silence(0.7f);
    Osc sine, tri;
    Svf lp;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        float stretch = 1.0f + 0.85f * (1.0f - Decay(t, 0.12f));
        float spring = 1.0f + 0.13f * Decay(t, 0.2f) * std::sin(kTwoPi * 11.0f * t);
        float hz = 165.0f * stretch * spring;
        lp.Set(hz * 4.0f, 0.9f);
        float v = sine.Sine(hz) + 0.5f * tri.Triangle(hz * 2.0f);
        out[i] = lp.Low(v) * AttackDecay(t, 0.004f, 0.22f);
    }
    return out;
}

// A rubber ball bouncing: a quick downward chirp into a short tone, a soft thump and a tap.
Mono Ball(int index) {
    static constexpr float kNotes[8] = {60.0f, 62.0f, 64.0f, 65.0f, 67.0f, 69.0f, 71.0f, 72.0f};
    Rng rng(40 + static_cast<std::uint64_t>(index));
    float hz = MidiToHz(kNotes[index - 1]);
    Mono out = ToneSweep(0.4f, {{0.0f, hz * 1.6f}, {0.02f, hz}, {0.4f, hz * 0.97f}}, 0.001f, 0.1f, 0.15f);
    Place(out, 0.0f, ToneSweep(0.2f, {{0.0f, hz * 0.5f}, {0.05f, hz * 0.3f}}, 0.001f, 0.03f), 0.7f);
    Place(out, 0.0f, ToneSweep(0.1f, Curve(hz * 2.3f), 0.001f, 0.03f), 0.15f);
    Place(out, 0.0f, NoiseBurst(0.02f, 200.0f, 3000.0f, 0.0005f, 0.002f, rng), 0.4f);
    return out;
}

template <int N>
Mono BallN() {
    return Ball(N);
}

// Toy two-tone siren ("nee-naw") with rounded tone and smooth glides between the notes.
Mono Siren() {
    const float seconds = 2.1f, step = 0.5f;
    Mono out = Silence(seconds);
    Osc osc;
    float hz = 460.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        float target = static_cast<int>(t / step) % 2 == 0 ? 615.0f : 460.0f;
        hz += (target - hz) * 0.0025f;
        float vib = 1.0f + 0.004f * std::sin(kTwoPi * 6.0f * t);
        float v = osc.Sine(hz * vib);
        float p = kTwoPi * osc.Phase();
        out[i] = (v + 0.25f * std::sin(2.0f * p) + 0.1f * std::sin(3.0f * p)) * SmoothStep(t / 0.05f) *
                 SmoothStep((seconds - t) / 0.15f);
    }
    return out;
}

// Washing machine: the drum turning with water sloshing, a motor hum and the laundry tumbling.
Mono WashingMachine() {
    Rng rng(34);
    const float seconds = 3.0f;
    Mono out = Silence(seconds);
    Svf water, drum;
    Osc motor, motor2;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        float turn = std::fabs(std::sin(kPi * 0.9f * t));
        water.Set(350.0f + 500.0f * turn, 1.4f);
        drum.Set(120.0f, 1.0f);
        float noise = rng.Bipolar();
        float v = 0.8f * water.Band(noise) * (0.3f + 0.7f * turn) + 0.6f * drum.Low(noise);
        v += 0.12f * motor.Sine(98.0f) + 0.05f * motor2.Sine(196.5f);
        out[i] = v * SmoothStep(t / 0.35f) * SmoothStep((seconds - t) / 0.45f);
    }
    for (int k = 0; k < 4; ++k) {
        float at = 0.45f + 0.62f * k + rng.Range(0.0f, 0.05f);
        Place(out, at, ToneSweep(0.25f, {{0.0f, 95.0f}, {0.1f, 70.0f}}, 0.004f, 0.05f, 0.2f), 0.5f);
        Place(out, at, NoiseBurst(0.12f, 100.0f, 900.0f, 0.003f, 0.03f, rng), 0.4f);
    }
    return out;
}

}  // namespace

std::vector<EffectRecipe> ObjectEffects() {
    return {
        {"engine_running", EngineRunning, true},
        {"39 slide vrata krajse", SlideDoor},
        {"coinsSmoke", CoinsSmoke},
        {"pumpa", Pumpa},
        {"40 zogica1", BallN<1>},
        {"40 zogica2", BallN<2>},
        {"40 zogica3", BallN<3>},
        {"40 zogica4", BallN<4>},
        {"40 zogica5", BallN<5>},
        {"40 zogica6", BallN<6>},
        {"40 zogica7", BallN<7>},
        {"40 zogica8", BallN<8>},
        {"siren2", Siren},
        {"washingMachine", WashingMachine},
    };
}

}  // namespace sfx
