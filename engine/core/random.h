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
    explicit Random(std::uint64_t seed = 0x5eed5eedULL) {
        Seed(seed);
        keys_.reserve(64);
    }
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
        keys_.clear();
        for (std::size_t i = 0; i < items.size(); ++i)
            keys_.push_back({NewId(), static_cast<std::uint32_t>(i)});
        std::sort(keys_.begin(), keys_.end());
        Permute(items);
    }
    // Stable sort by a random integer key from 0 to n - 1 drawn once per element (ties keep order).
    template <typename T>
    void StableOrderByKey(std::vector<T>& items) {
        int n = static_cast<int>(items.size());
        keys_.clear();
        for (std::size_t i = 0; i < items.size(); ++i) {
            const auto key = static_cast<std::uint64_t>(Range(0, n));
            keys_.push_back({{key, 0}, static_cast<std::uint32_t>(i)});  // the index breaks ties: stable
        }
        std::sort(keys_.begin(), keys_.end());
        Permute(items);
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
    // A sort key and the element's index. The orders sort these, not the elements, in a list kept
    // between calls, so shuffling during play allocates nothing.
    struct Keyed {
        Id128 key;
        std::uint32_t index = 0;
        bool operator<(const Keyed& o) const { return key < o.key || (!(o.key < key) && index < o.index); }
    };
    // Puts items[keys_[i].index] at position i, following the permutation's cycles in place.
    template <typename T>
    void Permute(std::vector<T>& items) {
        for (std::size_t i = 0; i < keys_.size(); ++i) {
            if (keys_[i].index == i) continue;
            T held = std::move(items[i]);
            std::size_t j = i;
            for (;;) {
                const std::size_t from = keys_[j].index;
                keys_[j].index = static_cast<std::uint32_t>(j);  // done
                if (from == i) {
                    items[j] = std::move(held);
                    break;
                }
                items[j] = std::move(items[from]);
                j = from;
            }
        }
    }

    std::uint64_t s_[4];
    std::vector<Keyed> keys_;
};

}  // namespace engine
