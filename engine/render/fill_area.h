#pragma once

#include "engine/render/draw_list.h"

namespace engine {

// Pixels a draw list covers on a target of w x h pixels: the area of every triangle after it is
// cut to the target (and to its command's clip rectangle for ClipMode::Inside), summed, so that
// overdraw counts each time. A frame that paints the screen once fills w * h. Allocates nothing.
double FilledPixels(const DrawList& list, int width, int height);

// The same sum without cutting anything: the area of the triangles as they are submitted, parts
// outside the target included. It shows how much a frame hands the rasteriser to throw away.
double SubmittedPixels(const DrawList& list);

}  // namespace engine
