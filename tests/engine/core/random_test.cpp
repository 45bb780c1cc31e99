/*
 * Draws from seeded generators are checked for range, shuffles for keeping their elements and
 * repeating under the same seed, and an event for a listener that is removed while the event is
 * being raised.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/event.h"
#include "engine/core/random.h"

using engine::Random;

TEST(Random, IntegerDrawsExcludeTheTopAndFloatDrawsReachBothEnds) {
    Random r(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(r.Range(1, 4));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    // An empty range gives its lower bound.
    EXPECT_EQ(r.Range(5, 5), 5);
    float lo = 1, hi = 0;
    for (int i = 0; i < 200000; ++i) {
        float v = r.Range(0.0f, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f);
    // Of 200000 even draws, about 20 are expected within 1e-4 of either end.
    EXPECT_LT(lo, 1e-4f);
    EXPECT_GT(hi, 1.0f - 1e-4f);
}

TEST(Random, ShufflesKeepTheElementsAndAreSeeded) {
    std::vector<int> base{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int form = 0; form < 2; ++form) {
        // Equal seeds must give equal orders, so x and y are shuffled by separate generators.
        Random a(7), b(7);
        auto x = base, y = base;
        if (form == 0) {
            a.OrderById(x);
            b.OrderById(y);
        } else {
            a.StableOrderByKey(x);
            b.StableOrderByKey(y);
        }
        EXPECT_EQ(x, y);
        std::sort(x.begin(), x.end());
        EXPECT_EQ(x, base);
    }
    Random r(3);
    auto pool = base;
    std::set<int> drawn;
    while (!pool.empty()) drawn.insert(r.DrawAndRemove(pool));
    EXPECT_EQ(drawn.size(), base.size());
}

TEST(Event, AddRemoveAndRemovalDuringRaise) {
    engine::Event<int> ev;
    int sum = 0;
    // Declared ahead of the first listener, which captures it by reference and reads the token
    // only when raised, after it has been filled in below.
    engine::Event<int>::Token second = 0;
    ev.Add([&](int v) {
        sum += v;
        ev.Remove(second);
    });
    second = ev.Add([&](int v) { sum += 100 * v; });
    ev.Raise(1);
    EXPECT_EQ(sum, 1);  // the second listener was removed before its turn
    EXPECT_EQ(ev.Count(), 1u);
}
