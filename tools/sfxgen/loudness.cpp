#include "tools/sfxgen/loudness.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace sfx {

float Rms(const Mono& buffer) {
    if (buffer.empty()) return 0.0f;
    double sum = 0.0;
    for (float v : buffer) sum += static_cast<double>(v) * v;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(buffer.size())));
}

float Rms(const Stereo& buffer) {
    float l = Rms(buffer.left), r = Rms(buffer.right);
    return std::sqrt(0.5f * (l * l + r * r));
}

void CapLoudness(Mono& buffer, float capDb) {
    float rms = Rms(buffer), cap = DbToGain(capDb);
    if (rms <= cap) return;
    float gain = cap / rms;
    for (float& v : buffer) v *= gain;
}

float LoudestWindowDb(const Mono& buffer, float windowSeconds) {
    const std::size_t n = std::min(buffer.size(), Samples(windowSeconds));
    if (n == 0) return -120.0f;
    double acc = 0.0;
    for (std::size_t i = 0; i < n; ++i) acc += static_cast<double>(buffer[i]) * buffer[i];
    double best = acc;
    for (std::size_t i = n; i < buffer.size(); ++i) {
        acc +=
            static_cast<double>(buffer[i]) * buffer[i] - static_cast<double>(buffer[i - n]) * buffer[i - n];
        best = std::max(best, acc);
    }
    double meanSquare = std::max(best, 0.0) / static_cast<double>(n);
    return meanSquare > 0.0 ? static_cast<float>(10.0 * std::log10(meanSquare)) : -120.0f;
}

float LiftQuietClip(Mono& buffer, float floorDb, float maxBoostDb, float ceilingDb) {
    const std::size_t n = buffer.size();
    float boostDb = std::min(floorDb - LoudestWindowDb(buffer), maxBoostDb);
    if (n == 0 || boostDb <= 0.0f) return 0.0f;
    const float makeup = DbToGain(boostDb), ceiling = DbToGain(ceilingDb);
    // As in LevelLoop, without the wrap: the gain each sample needs, its minimum over a short
    // look-ahead, a fast fall and a quick recovery, never above what a sample needs.
    std::vector<float> need(n);
    for (std::size_t i = 0; i < n; ++i) {
        float peak = makeup * std::fabs(buffer[i]);
        need[i] = peak > ceiling ? ceiling / peak : 1.0f;
    }
    const std::size_t window = std::max<std::size_t>(1, std::min(n, Samples(0.002f)));
    // ahead[i] = the smallest need of samples i .. i + window (a sliding-window minimum).
    std::vector<float> ahead(n);
    std::deque<std::size_t> mins;
    std::size_t next = 0;
    for (std::size_t i = 0; i < n; ++i) {
        for (; next < n && next <= i + window; ++next) {
            while (!mins.empty() && need[mins.back()] >= need[next]) mins.pop_back();
            mins.push_back(next);
        }
        while (mins.front() < i) mins.pop_front();
        ahead[i] = need[mins.front()];
    }
    const float attack = 1.0f - std::exp(-4.0f / static_cast<float>(window));
    const float release = 1.0f - std::exp(-1.0f / (0.05f * kSampleRate));
    float g = 1.0f;
    for (std::size_t i = 0; i < n; ++i) {
        g += (ahead[i] - g) * (ahead[i] < g ? attack : release);
        buffer[i] *= makeup * std::min(g, need[i]);
    }
    return boostDb;
}

float LevelLoop(Stereo& buffer, float targetRmsDb, float ceilingDb) {
    std::size_t n = std::min(buffer.left.size(), buffer.right.size());
    if (n == 0) return 0.0f;
    float rms = Rms(buffer);
    float makeup = rms > 0.0f ? DbToGain(targetRmsDb) / rms : 1.0f;
    float ceiling = DbToGain(ceilingDb);
    // Gain each sample needs on its own, then the smallest of those over the look-ahead window
    // (around the loop), so the gain is already down when a peak arrives.
    std::vector<float> need(n);
    for (std::size_t i = 0; i < n; ++i) {
        float peak = makeup * std::max(std::fabs(buffer.left[i]), std::fabs(buffer.right[i]));
        need[i] = peak > ceiling ? ceiling / peak : 1.0f;
    }
    const std::size_t window = std::min(n, Samples(0.005f));
    std::vector<float> ahead(n);
    std::deque<std::size_t> mins;  // indices of increasing need values: a sliding-window minimum
    for (std::size_t k = 0; k < n + window; ++k) {
        std::size_t j = k % n;
        while (!mins.empty() && need[mins.back() % n] >= need[j]) mins.pop_back();
        mins.push_back(k);
        if (mins.front() + window < k) mins.pop_front();
        if (k >= window) ahead[(k - window) % n] = need[mins.front() % n];
    }
    // Falls fast (over the window) and recovers slowly; two turns around the loop settle it.
    const float attack = 1.0f - std::exp(-4.0f / static_cast<float>(window));
    const float release = 1.0f - std::exp(-1.0f / (0.2f * kSampleRate));
    std::vector<float> gain(n);
    float g = 1.0f;
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < n; ++i) {
            float target = ahead[i];
            g += (target - g) * (target < g ? attack : release);
            gain[i] = g;
        }
    }
    float deepest = 1.0f;
    for (std::size_t i = 0; i < n; ++i) {
        // The smoothed gain may lag a sharp peak a little; never let it exceed what the peak needs.
        float applied = std::min(gain[i], need[i]);
        deepest = std::min(deepest, applied);
        buffer.left[i] *= makeup * applied;
        buffer.right[i] *= makeup * applied;
    }
    return -20.0f * std::log10(deepest);
}

}  // namespace sfx
