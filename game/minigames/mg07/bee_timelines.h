#pragma once

#include <memory>

#include "engine/anim/timeline_asset.h"
#include "engine/core/math.h"

namespace minigames::mg07 {

// The x scale of a bee's visible part that makes it face right (the picture faces left).
inline constexpr float kFaceRight = -1.0f;

// The bee's flight in, played by a director whose child "Bee" is the bee: it shows the bee, flies
// it from beyond the left edge in two swoops to `waitPoint` (facing right, its bubble's side) and
// signals "BeeInTimelineEndSignal" when it has arrived.
std::shared_ptr<const engine::TimelineAsset> BeeInTimeline(engine::Vec2 waitPoint, float visibleScale);

// A resident bee circling its flower, played by the bee's own object (looping): an ellipse around
// the flower head, the bee turning at both ends to face where it flies.
std::shared_ptr<const engine::TimelineAsset> IdleBeeAroundTimeline(float beeScale);

}  // namespace minigames::mg07
