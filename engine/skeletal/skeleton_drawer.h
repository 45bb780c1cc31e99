#pragma once

#include <functional>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"

namespace engine {

class Skeleton;

// Finds a picture by its art-set name; null when there is none.
using SpriteLookup = std::function<const Sprite*(std::string_view)>;

// Appends the skeleton's attachments, in slot order, as textured quads. `toTarget` maps skeleton
// space (y up) to target pixels (y down): the caller passes the whole transform, flip included.
// Uses the bones' world transforms as they are (call UpdateWorldTransform after posing). Each
// attachment looks its sprite up once and keeps the pointer, so a steady frame does no look-ups;
// a missing sprite is reported once and its quad is left out.
void DrawSkeleton(const Skeleton& skeleton, const Affine2D& toTarget, Color tint, const SpriteLookup& lookup,
                  DrawList& out, ClipMode clip = ClipMode::None, Rect clipRect = {});

}  // namespace engine
