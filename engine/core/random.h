#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// The one random source of the game (seedable, deterministic). Integer draws exclude the upper end;
// float draws include both ends.
class Random {
  public:
    explicit Random(std::uint64_t seed = 0x5eed5eedULL) { Seed(seed); }
    void Seed(std::uint64_t seed);

    std::uint64_t NextU64();
    // [a, b) ; returns a when b <= a.
    int Range(int a, int b);
    // [a, b]
    float Range(float a, float b);
    float Value() { return Range(0.0f, 1.0f); }

    struct Id128 {
        std::uint64_t hi = 0, lo = 0;
        bool operator<(const Id128& o) const { return hi != o.hi ? hi < o.hi : lo < o.lo; }
    };
    Id128 NewId() { return {NextU64(), NextU64()}; }

    // Random order by a fresh random 128-bit identifier per element.
    template <typename T>
    void OrderById(std::vector<T>& items) {
        std::vector<std::pair<Id128, T>> keyed;
        keyed.reserve(items.size());
        for (auto& it : items) keyed.push_back({NewId(), std::move(it)});
        std::sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        for (std::size_t i = 0; i < items.size(); ++i) items[i] = std::move(keyed[i].second);
    }
    // Stable sort by a random integer key from 0 to n - 1 drawn once per element (ties keep order).
    template <typename T>
    void StableOrderByKey(std::vector<T>& items) {
        int n = static_cast<int>(items.size());
        std::vector<std::pair<int, T>> keyed;
        keyed.reserve(items.size());
        for (auto& it : items) keyed.push_back({Range(0, n), std::move(it)});
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
        for (std::size_t i = 0; i < items.size(); ++i) items[i] = std::move(keyed[i].second);
    }
    // Draws an index and removes that element.
    template <typename T>
    T DrawAndRemove(std::vector<T>& items) {
        int i = Range(0, static_cast<int>(items.size()));
        T v = std::move(items[i]);
        items.erase(items.begin() + i);
        return v;
    }

  private:
    std::uint64_t s_[4];
};

}  // namespace engine
