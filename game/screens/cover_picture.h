#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"

// The loading cover's picture: a sky with rows of soft clouds, a bank of clouds along the bottom,
// sparkles and three balloons, laid out on a canvas of kWidth x kHeight pixels. It is composed
// when drawn from a handful of small pictures (one cloud, the bottom edge, a sparkle, the balloons)
// over a gradient, so that a screenful of sky costs well under 2 MiB of pictures instead of a
// whole screen's worth, and stays as crisp as one picture at the screen's size.
class CoverPicture {
  public:
    static constexpr float kWidth = 2600.0f;
    static constexpr float kHeight = 1500.0f;

    // Finds the pictures and lays them out. A missing picture is logged with its name and its parts
    // are left out; false then.
    bool Build();
    bool Empty() const { return parts_.empty(); }

    // Draws the canvas onto `place` (target pixels) on a screen of `screen` pixels, everything cut to
    // both, at `alpha`.
    void Draw(engine::DrawList& list, const engine::Rect& place, engine::Vec2 screen, float alpha) const;

  private:
    struct Part {
        const engine::Sprite* sprite = nullptr;
        engine::Rect place;  // canvas pixels, origin top-left
        engine::Color tint;
    };
    std::vector<Part> parts_;
};
