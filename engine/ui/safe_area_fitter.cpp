/*
 * Rewrites the element's anchors so that its rectangle coincides with the safe area, whatever the
 * parent's position and scale.
 */
#include "engine/ui/safe_area_fitter.h"

#include "engine/core/runtime.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_placement.h"
#include "engine/ui/ui_system.h"

namespace engine {

void SafeAreaFitter::Apply() {
    UiElement* e = GetComponent<UiElement>();
    SceneObject* parent = Object().Parent();
    if (!e || !parent) return;
    const Runtime& rt = Runtime::Current();
    UiPlacement pp;
    if (!PlaceUiObject(*parent, rt.ScreenWidth(), rt.ScreenHeight(), pp)) return;
    Rect pr = HitRect(pp);
    // Guards the divisions below.
    if (pr.width <= 0.0f || pr.height <= 0.0f) return;
    Rect safe = UiSystem::Get().SafeArea();
    // Both rectangles are in screen pixels, so the ratios are plain parent fractions: a safe area
    // from 50 to 950 in a parent 1000 wide at x 0 gives anchors 0.05 and 0.95.
    e->anchorMin = {(safe.x - pr.x) / pr.width, (safe.y - pr.y) / pr.height};
    e->anchorMax = {(safe.x + safe.width - pr.x) / pr.width, (safe.y + safe.height - pr.y) / pr.height};
    e->anchoredPosition = {};
    e->sizeDelta = {};
}

}  // namespace engine
