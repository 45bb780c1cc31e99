#pragma once

#include <string>

#include "engine/core/math.h"

namespace engine {

// Immediate-mode text for developer overlays. Labels given during a frame (from any Update) are
// drawn over everything, white, from the top-left of their rect, and are gone the next frame.
// GUI coordinates: screen pixels from the top-left corner, y down. The rasterised texts are kept
// in a small cache, so a label that keeps its text is not rasterised again.
class DevLabel {
  public:
    static void Draw(Rect rect, const std::string& text, int fontSize);
};

}  // namespace engine
