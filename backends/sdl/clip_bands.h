#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"

namespace sdlapp {

// A rectangle of whole target pixels (x, y from the top-left).
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
    bool operator==(const PixelRect&) const = default;
};

// The clip rectangle rounded to pixels and cut to a target of width x height (empty when nothing
// of it is on the target). Inside and outside clipping use the same rounding, so the bands of
// Outside tile the target around exactly the pixels Inside keeps.
inline PixelRect ClipToPixels(const engine::Rect& r, int width, int height) {
    auto edge = [](float v, int limit) { return std::clamp(static_cast<int>(std::lround(v)), 0, limit); };
    int x0 = edge(r.x, width), x1 = edge(r.x + r.width, width);
    int y0 = edge(r.y, height), y1 = edge(r.y + r.height, height);
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

// Up to four bands that cover the target except the clip rectangle: left, right, top, bottom (the
// top and bottom bands span only the rectangle's columns). Empty bands are left out; returns how
// many were written.
inline int OutsideBands(const engine::Rect& r, int width, int height, PixelRect out[4]) {
    PixelRect in = ClipToPixels(r, width, height);
    if (in.Empty()) {  // nothing is cut away: one band over the whole target
        out[0] = {0, 0, width, height};
        return out[0].Empty() ? 0 : 1;
    }
    const PixelRect bands[4] = {{0, 0, in.x, height},
                                {in.x + in.w, 0, width - in.x - in.w, height},
                                {in.x, 0, in.w, in.y},
                                {in.x, in.y + in.h, in.w, height - in.y - in.h}};
    int n = 0;
    for (const PixelRect& b : bands)
        if (!b.Empty()) out[n++] = b;
    return n;
}

}  // namespace sdlapp
