#pragma once

#include "engine/render/image.h"

namespace splashgen {

// White shapes (colour comes from the vertex colour when drawn), alpha carries the shape.

// A disc filling the picture with a one-pixel soft edge.
engine::Image MakeDisc(int size);
// A round glow: opaque in the middle, fading to nothing at the rim.
engine::Image MakeGlow(int size);
// A five-pointed star with a soft edge.
engine::Image MakeStar(int size);

}  // namespace splashgen
