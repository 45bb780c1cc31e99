/*
 * Compares the element's unscaled layout rect with the parent's and writes the smaller ratio as
 * the local x and y scale.
 */
#include "engine/ui/ui_fit_in_parent.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_placement.h"

namespace engine {

void UiFitInParent::Apply() {
    UiElement* e = GetComponent<UiElement>();
    UiPlacement pp;
    if (!e || !PlaceUiParent(Object(), pp)) return;
    Rect own = e->RectIn(pp.rect);
    if (own.width <= 0.0f || own.height <= 0.0f) return;
    // Parent 1000 x 800, margin 50, own rect 1200 x 700: min(1, 0.75, 1) = 0.75.
    float scale = std::min(
        {1.0f, (pp.rect.width - 2.0f * margin) / own.width, (pp.rect.height - 2.0f * margin) / own.height});
    // Margins that use up the parent would give a zero or negative scale.
    scale = std::max(scale, 0.01f);
    Vec3 s = GetTransform().LocalScale();
    if (s.x != scale || s.y != scale) GetTransform().SetLocalScale({scale, scale, s.z});
}

}  // namespace engine
