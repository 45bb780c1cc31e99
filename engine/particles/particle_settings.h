#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine {

// A value drawn uniformly from [min, max] (both ends included) for each particle.
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;

    constexpr FloatRange() = default;
    constexpr FloatRange(float value) : min(value), max(value) {}
    constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

// A start colour blended at random between two colours (one colour when they are equal).
struct ColorRange {
    Color min = Color::White();
    Color max = Color::White();

    constexpr ColorRange() = default;
    constexpr ColorRange(Color c) : min(c), max(c) {}
    constexpr ColorRange(Color a, Color b) : min(a), max(b) {}
};

// Colour over a particle's life (0 = birth, 1 = death), linear between keys; multiplies the start
// colour. Empty = white throughout.
struct ColorGradient {
    struct Key {
        float time = 0.0f;
        Color color;
    };
    std::vector<Key> keys;  // sorted by time

    bool Empty() const { return keys.empty(); }
    Color Evaluate(float t) const;
};

// `count` particles at `time` seconds of the emitter's clock, count drawn from
// [minCount, maxCount] with both ends included.
struct ParticleBurst {
    float time = 0.0f;
    int minCount = 0;
    int maxCount = 0;
};

}  // namespace engine
