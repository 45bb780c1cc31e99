// Cartoon animal calls, friendly rather than frightening: farm animals and the zoo's six.
#include "tools/sfxgen/effect_kit.h"
#include "tools/sfxgen/effects.h"

namespace sfx {

namespace {

// Shared starting point for the calls below, which then set pitch, vowels, loudness and whatever
// else differs. Their time points run up to the length passed here, so changing a length means
// moving those points too.
VoiceSpec AnimalSpec(float seconds, float formantShift, float brightness) {
    VoiceSpec voice;
    voice.seconds = seconds;
    voice.formantShift = formantShift;
    voice.brightness = brightness;
    voice.vibratoDepth = 0.01f;
    return voice;
}

// A short "k" before a syllable: a tiny burst of mid-high noise.
Mono Consonant(Rng& rng, float low, float high) {
    // After the 0.5 ms attack the 5 ms decay brings the noise below 1% by 26 ms, so 0.03 s is long
    // enough.
    return NoiseBurst(0.03f, low, high, 0.0005f, 0.005f, rng);
}

Mono ChickenKokoko() {
    Rng rng(61);
    std::vector<Syllable> syllables;
    for (int k = 0; k < 4; ++k) {
        VoiceSpec s = AnimalSpec(0.09f, 1.15f, 4000.0f);
        // The four start at 560, 570, 580 and 590 and all fall to 500, so the drop widens slightly
        // with every repeat.
        s.pitch = {{0.0f, 560.0f + 10.0f * k}, {0.09f, 500.0f}};
        SetVowels(s, {{0.0f, 'o'}, {0.09f, 'u'}});
        s.roughness = 0.3f;
        s.roughHz = 45.0f;
        s.amp = {{0.0f, 0.0f}, {0.01f, 1.0f}, {0.05f, 0.8f}, {0.09f, 0.0f}};
        // Starts fall at 0.015, 0.165, 0.315 and 0.465 s; at 0.09 s long, the syllables leave gaps
        // of 0.06 s.
        syllables.push_back({0.015f + 0.15f * k, s, 0.8f});
    }
    VoiceSpec last = AnimalSpec(0.42f, 1.15f, 4200.0f);
    last.pitch = {{0.0f, 600.0f}, {0.12f, 780.0f}, {0.42f, 650.0f}};
    SetVowels(last, {{0.0f, 'a'}, {0.3f, 'e'}});
    last.roughness = 0.35f;
    last.roughHz = 50.0f;
    last.vibratoDepth = 0.03f;
    last.vibratoHz = 9.0f;
    last.vibratoDelay = 0.05f;
    last.amp = {{0.0f, 0.0f}, {0.03f, 1.0f}, {0.3f, 0.8f}, {0.42f, 0.0f}};
    syllables.push_back({0.63f, last, 1.0f});
    Mono out = Syllables(1.15f, syllables, rng);
    // Consonants go in at 0, 0.15, 0.3 and 0.45 s, 15 ms ahead of their syllables, so the "k" is
    // heard first. They draw from the generator after the voices have used it; swapping the two
    // steps would change the noise.
    for (int k = 0; k < 4; ++k) Place(out, 0.15f * k, Consonant(rng, 2500.0f, 6000.0f), 0.3f);
    // Leads the long last syllable, at 0.63 s, by 20 ms and is lower and quieter than the other
    // four.
    Place(out, 0.61f, Consonant(rng, 1500.0f, 4000.0f), 0.2f);
    return out;
}

Mono ChickenNoise() {
    Rng rng(62);
    std::vector<Syllable> clucks;
    float t = 0.01f;
    for (int k = 0; k < 7; ++k) {
        // The draws run in a fixed order: length, pitch, loudness, then the step to the next
        // cluck. Adding, removing or moving one changes the values that follow it.
        float len = rng.Range(0.05f, 0.08f);
        VoiceSpec s = AnimalSpec(len, 1.1f, 3500.0f);
        float p = rng.Range(380.0f, 520.0f);
        s.pitch = {{0.0f, p * 1.1f}, {len, p * 0.85f}};
        SetVowels(s, {{0.0f, 'o'}, {len, 'u'}});
        s.roughness = 0.25f;
        s.roughHz = 40.0f;
        s.amp = {{0.0f, 0.0f}, {0.008f, 1.0f}, {len * 0.6f, 0.7f}, {len, 0.0f}};
        clucks.push_back({t, s, rng.Range(0.6f, 1.0f)});
        // Steps are at least 0.1 s and clucks last at most 0.08 s, so one cluck's span ends before
        // the next begins.
        t += rng.Range(0.1f, 0.17f);
    }
    // t has already stepped past the last cluck, and 0.1 s more is added. The clip length
    // therefore depends on the draws: between about 0.81 and 1.3 s.
    return Syllables(t + 0.1f, clucks, rng);
}

// Moo: a hummed start opening into a long "ooo", low and warm, sliding down at the end.
Mono CowMoo() {
    Rng rng(63);
    VoiceSpec s = AnimalSpec(1.6f, 0.72f, 1800.0f);
    s.pitch = {{0.0f, 118.0f}, {0.3f, 142.0f}, {0.9f, 132.0f}, {1.6f, 104.0f}};
    SetVowelsAndMouth(s, {{0.0f, 'm'}, {0.22f, 'u'}, {0.7f, 'o'}, {1.4f, 'u'}});
    // Assigned after SetVowelsAndMouth, so these points are the ones that count for the mouth
    // opening: shut at first, fully open by 0.25 s, just after the 'm' has given way to 'u'.
    s.open = {{0.0f, 0.0f}, {0.25f, 1.0f}, {1.6f, 0.8f}};
    s.amp = {{0.0f, 0.0f}, {0.2f, 0.8f}, {0.5f, 1.0f}, {1.1f, 0.8f}, {1.6f, 0.0f}};
    s.vibratoHz = 4.0f;
    s.bandwidth = 1.3f;
    s.breath = Curve(0.08f);
    // The syllable leaves out its gain and so gets the default of 1. Starting at 0.01 s, the 1.6 s
    // voice ends at 1.61 s, inside the clip.
    return Syllables(1.65f, {{0.01f, s}}, rng);
}

// Two nasal quacks: narrow formants and a buzzy source, each dropping in pitch.
Mono Ducks() {
    Rng rng(64);
    std::vector<Syllable> quacks;
    for (int k = 0; k < 2; ++k) {
        VoiceSpec s = AnimalSpec(0.22f, 0.9f, 5000.0f);
        // The second quack starts at 310 instead of 330, then both pass through 300 and end at
        // 230.
        s.pitch = {{0.0f, 330.0f - 20.0f * k}, {0.05f, 300.0f}, {0.22f, 230.0f}};
        SetVowels(s, {{0.0f, 'e'}, {0.08f, 'a'}, {0.22f, 'a'}});
        s.bandwidth = 0.55f;
        s.roughness = 0.3f;
        s.roughHz = 65.0f;
        s.amp = {{0.0f, 0.0f}, {0.02f, 1.0f}, {0.15f, 0.7f}, {0.22f, 0.0f}};
        // Quacks start at 0.01 and 0.34 s, which leaves 0.11 s between them.
        quacks.push_back({0.01f + 0.33f * k, s, 1.0f});
    }
    return Syllables(0.7f, quacks, rng);
}

// Oink: a snorty grunt sliding from "o" to a nasal "n".
VoiceSpec Oink(float pitch) {
    VoiceSpec s = AnimalSpec(0.3f, 0.85f, 2200.0f);
    // The grunt rises briefly, then drops below where it began: a pitch of 170 goes to 195.5 and
    // ends at 144.5.
    s.pitch = {{0.0f, pitch}, {0.1f, pitch * 1.15f}, {0.3f, pitch * 0.85f}};
    SetVowelsAndMouth(s, {{0.0f, 'o'}, {0.15f, 'i'}, {0.26f, 'm'}});
    s.roughness = 0.55f;
    s.roughHz = 32.0f;
    s.breath = Curve(0.2f);
    s.amp = {{0.0f, 0.0f}, {0.03f, 1.0f}, {0.2f, 0.8f}, {0.3f, 0.0f}};
    return s;
}

Mono PigOink() {
    Rng rng(65);
    Mono out = Syllables(0.45f, {{0.04f, Oink(170.0f)}}, rng);
    // A snort leads into the grunt. It peaks at 5 ms and has decayed to about 17% when the voice
    // enters at 0.04 s.
    Place(out, 0.0f, NoiseBurst(0.08f, 200.0f, 900.0f, 0.005f, 0.02f, rng), 0.4f);
    return out;
}

Mono PigOinks() {
    Rng rng(66);
    // Starts are 0.34 s apart and grunts last 0.3 s, leaving gaps of 0.04 s; the last ends at 1.02
    // s. The middle one is the highest, so the three don't sound like copies.
    Mono out = Syllables(1.05f, {{0.04f, Oink(165.0f)}, {0.38f, Oink(190.0f)}, {0.72f, Oink(175.0f)}}, rng);
    Place(out, 0.0f, NoiseBurst(0.08f, 200.0f, 900.0f, 0.005f, 0.02f, rng), 0.35f);
    return out;
}

// Horse blowing through its lips: fluttering, muffled breath with a little voice under it.
Mono HorseHuff() {
    Rng rng(67);
    const float seconds = 0.75f;
    Mono out = Silence(seconds);
    Svf lp;
    Osc voice;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        // The cut-off glides from 1500 Hz down to 825 Hz at 0.75 s, darkening the breath. The line
        // reaches zero near 1.67 s, so a much longer clip needs a gentler slope.
        lp.Set(1500.0f - 900.0f * t, 0.8f);
        // Swings between 0.2 and 1.0, 27 times a second; the floor of 0.2 keeps the breath from
        // cutting out between flutters.
        float flutter = 0.6f + 0.4f * std::sin(kTwoPi * 27.0f * t);
        float v = lp.Low(rng.Bipolar()) + 0.08f * voice.Saw(105.0f - 20.0f * t);
        // Flutter and envelope scale noise and voice together, so both pulse as one sound. The
        // envelope is down to about 3% at the end of the clip.
        out[i] = v * flutter * AttackDecay(t, 0.05f, 0.2f);
    }
    return out;
}

// Whinny: a high call that trills quickly and falls, ending in a short snort.
Mono HorseNeigh() {
    Rng rng(68);
    VoiceSpec s = AnimalSpec(1.3f, 0.95f, 3500.0f);
    s.pitch = {{0.0f, 650.0f}, {0.15f, 880.0f}, {0.7f, 640.0f}, {1.3f, 380.0f}};
    SetVowels(s, {{0.0f, 'i'}, {0.3f, 'e'}, {0.9f, 'a'}, {1.3f, 'a'}});
    s.vibratoHz = 11.0f;
    s.vibratoDepth = 0.05f;
    s.vibratoDelay = 0.2f;
    s.breath = Curve(0.12f);
    s.amp = {{0.0f, 0.0f}, {0.06f, 1.0f}, {0.5f, 0.8f}, {1.0f, 0.5f}, {1.3f, 0.0f}};
    Mono out = Syllables(1.6f, {{0.01f, s}}, rng);
    // The whinny spans 0.01 to 1.31 s and fades to nothing, so the snort takes over just as it
    // ends. The burst finishes at 1.5 s, inside the 1.6 s clip.
    Place(out, 1.3f, NoiseBurst(0.2f, 200.0f, 1200.0f, 0.01f, 0.04f, rng), 0.35f);
    return out;
}

// Teddy-bear grumble: a low, soft "hrrmm-oh" with only a gentle growl.
Mono Bear() {
    Rng rng(69);
    VoiceSpec s = AnimalSpec(1.2f, 0.7f, 1500.0f);
    s.pitch = {{0.0f, 110.0f}, {0.35f, 135.0f}, {1.2f, 95.0f}};
    // The closing 'm' arrives at 1.1 s, while the loudness is already falling to zero at 1.2 s, so
    // the hum is just a soft ending.
    SetVowelsAndMouth(s, {{0.0f, 'o'}, {0.35f, 'a'}, {0.8f, 'o'}, {1.1f, 'm'}});
    s.roughness = 0.25f;
    s.roughHz = 30.0f;
    s.breath = Curve(0.15f);
    s.amp = {{0.0f, 0.0f}, {0.12f, 0.8f}, {0.4f, 1.0f}, {0.9f, 0.7f}, {1.2f, 0.0f}};
    return Syllables(1.25f, {{0.01f, s}}, rng);
}

// Penguin: three bright, nasal honks climbing up.
Mono Penguin() {
    Rng rng(70);
    std::vector<Syllable> honks;
    for (int k = 0; k < 3; ++k) {
        VoiceSpec s = AnimalSpec(0.18f, 1.0f, 4000.0f);
        // Peaks climb through 420, 470 and 520; within the first honk the pitch goes from 378 up
        // to 420 and back to about 386.
        float p = 420.0f + 50.0f * k;
        s.pitch = {{0.0f, p * 0.9f}, {0.06f, p}, {0.18f, p * 0.92f}};
        SetVowels(s, {{0.0f, 'a'}, {0.18f, 'o'}});
        s.bandwidth = 0.7f;
        s.roughness = 0.2f;
        s.roughHz = 60.0f;
        s.amp = {{0.0f, 0.0f}, {0.02f, 1.0f}, {0.12f, 0.8f}, {0.18f, 0.0f}};
        // Loudness climbs with the pitch, from 0.8 through 0.9 to 1.0.
        honks.push_back({0.01f + 0.24f * k, s, 0.8f + 0.1f * k});
    }
    return Syllables(0.85f, honks, rng);
}

// Seal: "ar, ar, ar" barks, each dropping in pitch.
Mono Seal() {
    Rng rng(71);
    std::vector<Syllable> barks;
    for (int k = 0; k < 3; ++k) {
        VoiceSpec s = AnimalSpec(0.2f, 0.9f, 3000.0f);
        s.pitch = {{0.0f, 360.0f}, {0.2f, 260.0f}};
        SetVowels(s, {{0.0f, 'a'}, {0.2f, 'o'}});
        s.roughness = 0.3f;
        s.roughHz = 50.0f;
        s.amp = {{0.0f, 0.0f}, {0.02f, 1.0f}, {0.12f, 0.75f}, {0.2f, 0.0f}};
        // Barks share one pitch fall but weaken from 1.0 through 0.9 to 0.8. Starting 0.28 s apart
        // and lasting 0.2 s, they leave gaps of 0.08 s.
        barks.push_back({0.01f + 0.28f * k, s, 1.0f - 0.1f * k});
    }
    return Syllables(0.9f, barks, rng);
}

// Giraffes are nearly silent, so ours gives a curious hum: "hm-mm?" rising like a question.
Mono Giraffe() {
    Rng rng(72);
    VoiceSpec a = AnimalSpec(0.35f, 0.9f, 2200.0f);
    a.pitch = {{0.0f, 190.0f}, {0.35f, 170.0f}};
    SetVowels(a, {{0.0f, 'u'}});
    // A constant, barely open mouth makes this 'u' a hum; the second syllable opens gradually from
    // 0.15 to 0.45 instead.
    a.open = Curve(0.2f);
    a.amp = {{0.0f, 0.0f}, {0.05f, 1.0f}, {0.35f, 0.0f}};
    VoiceSpec b = AnimalSpec(0.5f, 0.9f, 2200.0f);
    // Picks up at 170, where the first hum left off, and rises to 260 for the questioning tone.
    b.pitch = {{0.0f, 170.0f}, {0.5f, 260.0f}};
    SetVowels(b, {{0.0f, 'u'}, {0.5f, 'o'}});
    b.open = {{0.0f, 0.15f}, {0.5f, 0.45f}};
    b.amp = {{0.0f, 0.0f}, {0.06f, 1.0f}, {0.4f, 0.8f}, {0.5f, 0.0f}};
    // The first hum ends at 0.37 s and the second starts at 0.45 s, a short pause before the
    // question.
    return Syllables(1.0f, {{0.02f, a, 0.9f}, {0.45f, b, 1.0f}}, rng);
}

// Cartoon lion: a short, friendly "rrraawr" with a soft growl, more cuddly than fierce.
Mono Lion() {
    Rng rng(73);
    VoiceSpec s = AnimalSpec(1.2f, 0.8f, 2200.0f);
    // Pitch peaks at 0.3 s, just as the vowel reaches 'a', and loudness follows at 0.35 s, so the
    // roar opens up in one gesture.
    s.pitch = {{0.0f, 150.0f}, {0.3f, 205.0f}, {0.7f, 175.0f}, {1.2f, 125.0f}};
    SetVowels(s, {{0.0f, 'o'}, {0.3f, 'a'}, {0.75f, 'a'}, {1.0f, 'o'}, {1.2f, 'u'}});
    s.roughness = 0.45f;
    s.roughHz = 34.0f;
    s.breath = Curve(0.25f);
    s.amp = {{0.0f, 0.0f}, {0.15f, 0.8f}, {0.35f, 1.0f}, {0.8f, 0.7f}, {1.2f, 0.0f}};
    return Syllables(1.25f, {{0.01f, s}}, rng);
}

// Zebra: breathy "hee-haw" calls, a high "i" answered by a low "a".
Mono Zebra() {
    Rng rng(74);
    std::vector<Syllable> calls;
    for (int k = 0; k < 2; ++k) {
        // A pair begins at 0.01 or 0.51 s. "Hee" ends 0.18 s in, "haw" runs from 0.2 to 0.47 s,
        // and 0.03 s remains before the next pair.
        float at = 0.01f + 0.5f * k;
        VoiceSpec hee = AnimalSpec(0.18f, 1.0f, 3500.0f);
        hee.pitch = {{0.0f, 580.0f}, {0.18f, 640.0f}};
        SetVowels(hee, {{0.0f, 'i'}});
        // A breathy onset that settles to 0.2 within 0.04 s and leaves the rest of the call
        // clearer.
        hee.breath = {{0.0f, 0.6f}, {0.04f, 0.2f}};
        hee.amp = {{0.0f, 0.0f}, {0.03f, 0.9f}, {0.18f, 0.0f}};
        VoiceSpec haw = AnimalSpec(0.27f, 0.9f, 2800.0f);
        haw.pitch = {{0.0f, 330.0f}, {0.27f, 270.0f}};
        SetVowels(haw, {{0.0f, 'a'}, {0.27f, 'o'}});
        haw.breath = {{0.0f, 0.6f}, {0.05f, 0.25f}};
        haw.roughness = 0.2f;
        haw.amp = {{0.0f, 0.0f}, {0.03f, 1.0f}, {0.27f, 0.0f}};
        calls.push_back({at, hee, 0.8f});
        calls.push_back({at + 0.2f, haw, 1.0f});
    }
    return Syllables(1.05f, calls, rng);
}

}  // namespace

// The mascot cat yawning at bedtime: a small breathy "i-aaah" that opens wide, slides down and
// closes to a contented hum.
Mono CatYawn() {
    // Defined outside the unnamed namespace, unlike the calls above, so it has external linkage
    // and other source files can use it once it is declared there.
    Rng rng(75);
    VoiceSpec voice = AnimalSpec(1.5f, 1.25f, 2600.0f);
    voice.pitch = {{0.0f, 520.0f}, {0.25f, 600.0f}, {0.8f, 380.0f}, {1.2f, 300.0f}, {1.5f, 280.0f}};
    SetVowelsAndMouth(voice,
                      {{0.0f, 'i'}, {0.18f, 'a'}, {0.85f, 'a'}, {1.1f, 'o'}, {1.3f, 'm'}, {1.5f, 'm'}});
    voice.breath = {{0.0f, 0.3f}, {0.6f, 0.22f}, {1.5f, 0.12f}};
    voice.amp = {{0.0f, 0.0f}, {0.1f, 0.6f}, {0.35f, 1.0f}, {0.9f, 0.7f}, {1.3f, 0.35f}, {1.5f, 0.0f}};
    voice.vibratoDepth = 0.02f;
    // The room's tail comes on top of the 1.6 s of voice, so the clip lasts 1.9 s.
    return WithRoom(Syllables(1.6f, {{0.02f, voice}}, rng), 0.2f, 0.4f, 0.3f);
}

// A new call needs an entry here to reach AllEffects. These entries give just a name and a
// function, so they keep the default levels and play as one-shots.
std::vector<EffectRecipe> AnimalEffects() {
    return {
        {"chicken_kokoko", ChickenKokoko},
        {"chicken_noise", ChickenNoise},
        {"cows_moo", CowMoo},
        {"ducks", Ducks},
        {"pig_oink", PigOink},
        {"pig_oinks", PigOinks},
        {"horse_huff", HorseHuff},
        {"horse_neigh", HorseNeigh},
        {"bear", Bear},
        {"penguin", Penguin},
        {"seal", Seal},
        {"giraffe", Giraffe},
        {"lion", Lion},
        {"zebra", Zebra},
        {"catYawn", CatYawn},
    };
}

}  // namespace sfx
