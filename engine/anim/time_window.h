#pragma once

#include <cstddef>

namespace engine {

// Visits the items (sorted by their `time`) that a clock passes while moving forward from `from`
// to `to`. Times in (from, to] are passed; `includeFrom` also takes an item exactly at `from` (a
// clock that has just started at 0). With loopLength > 0 the clock is unwrapped: `from` lies in
// [0, loopLength) and `to` may run several loops further; each loop passes the items again, and a
// loop boundary passes the items at time 0 of the next loop. `visit(item)` returns false to stop
// (its owner was replaced or destroyed). Returns false when stopped.
template <typename Items, typename Visit>
bool ForEachPassed(const Items& items, float from, float to, bool includeFrom, float loopLength,
                   Visit visit) {
    if (items.empty() || to < from) return true;
    auto passRange = [&](float a, float b, bool inclusiveA) {
        for (const auto& item : items) {
            if (item.time > b) break;
            if (item.time > a || (inclusiveA && item.time == a))
                if (!visit(item)) return false;
        }
        return true;
    };
    if (loopLength <= 0.0f) return passRange(from, to, includeFrom);
    constexpr int kMaxLoops = 1000;  // a huge step must not spin for ever
    float loopStart = 0.0f;
    for (int loop = 0; loop < kMaxLoops; ++loop, loopStart += loopLength) {
        float a = (loop == 0 ? from : loopStart) - loopStart;
        float b = to - loopStart;
        if (b < 0.0f) break;
        bool inclusive = loop == 0 ? includeFrom : true;
        if (b >= loopLength) {
            // The rest of this loop; the next round starts with the items at time 0 (also when the
            // clock lands exactly on the boundary, since it then continues from 0 exclusively).
            if (!passRange(a, loopLength, inclusive)) return false;
        } else {
            return passRange(a, b, inclusive);
        }
    }
    return true;
}

}  // namespace engine
