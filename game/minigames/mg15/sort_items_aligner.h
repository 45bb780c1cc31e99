#pragma once

#include <vector>

#include "engine/render/camera.h"

namespace minigames::mg15 {

class BoxComponent;
class SortItemComponent;

// Places a round's copies in a row under the top edge of the view, one above each box.
class SortItemsAligner {
  public:
    static constexpr float kNarrowTopOffset = 4.0f;  // on screens below 1.4:1
    static constexpr double kNarrowAspect = 1.4;

    // Copy i goes to (x of box i, view top - d, 0): d is `topOffset`, or 4 on squarish screens.
    static void AlignSortItemsToBoxes(const std::vector<SortItemComponent*>& sortItemComponents,
                                      const std::vector<BoxComponent*>& boxComponents,
                                      const engine::Camera* mainCamera, float topOffset);
    // The second copy goes half way between the inner rims of the first and third bubbles.
    static void CenterSortItemBetweenFirstAndThird(const std::vector<SortItemComponent*>& sortItemComponents);
};

}  // namespace minigames::mg15
