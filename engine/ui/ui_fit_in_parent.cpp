/*
 * Picks a uniform scale at which the element's laid-out rectangle, plus its margin, fits the
 * parent, and writes it to the object's transform.
 */
#include "engine/ui/ui_fit_in_parent.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_placement.h"

namespace engine {

void UiFitInParent::Apply() {
    UiElement* e = GetComponent<UiElement>();
    SceneObject* parent = Object().Parent();
    if (!e || !parent) return;
    const Runtime& rt = Runtime::Current();
    UiPlacement pp;
    if (!PlaceUiObject(*parent, rt.ScreenWidth(), rt.ScreenHeight(), pp)) return;
    // This rectangle excludes the object's own scale, so repeated calls do not compound. An
    // element 1200 wide in a parent 1000 wide with margin 50 gets 900 / 1200 = 0.75.
    Rect own = e->RectIn(pp.rect);
    if (own.width <= 0.0f || own.height <= 0.0f) return;
    float scale = std::min(
        {1.0f, (pp.rect.width - 2.0f * margin) / own.width, (pp.rect.height - 2.0f * margin) / own.height});
    // Margins wider than the parent would give a zero or negative scale.
    scale = std::max(scale, 0.01f);
    Vec3 s = GetTransform().LocalScale();
    if (s.x != scale || s.y != scale) GetTransform().SetLocalScale({scale, scale, s.z});
}

}  // namespace engine
