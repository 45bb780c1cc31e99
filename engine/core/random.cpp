/*
 * Produces the random stream behind the other draws. Seed fills the four state words and NextU64
 * advances them, so the same seed and order of calls repeat the same values.
 */
#include "engine/core/random.h"

namespace engine {
namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
    // SplitMix advances seed by reference, so the words come from successive steps.
    for (auto& s : s_) s = SplitMix(seed);
}

// xoshiro256**
std::uint64_t Random::NextU64() {
    std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

int Random::Range(int a, int b) {
    // An empty range uses up no draw.
    if (b <= a) return a;
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Range(3, 7) has span 4, so the remainder 0 to 3 gives 3 to 6.
    return a + static_cast<int>(NextU64() % span);
}

float Random::Range(float a, float b) {
    // 24 random bits over [0, 2^24] inclusive, so both ends can come out.
    double u = static_cast<double>(NextU64() % ((1ULL << 24) + 1)) / static_cast<double>(1ULL << 24);
    return static_cast<float>(a + (static_cast<double>(b) - a) * u);
}

}  // namespace engine
