/*
 * Turns the safe area into anchor fractions of the parent's screen rectangle, so the anchors alone
 * shape the element.
 */
#include "engine/ui/safe_area_fitter.h"

#include "engine/core/scene_object.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_placement.h"
#include "engine/ui/ui_system.h"

namespace engine {

void SafeAreaFitter::Apply() {
    UiElement* e = GetComponent<UiElement>();
    UiPlacement pp;
    if (!e || !PlaceUiParent(Object(), pp)) return;
    Rect pr = HitRect(pp);
    if (pr.width <= 0.0f || pr.height <= 0.0f) return;
    Rect safe = UiSystem::Get().SafeArea();
    // A parent spanning 0 to 1000 px with a safe area from 50 to 950 gets anchors 0.05 and 0.95.
    e->anchorMin = {(safe.x - pr.x) / pr.width, (safe.y - pr.y) / pr.height};
    e->anchorMax = {(safe.x + safe.width - pr.x) / pr.width, (safe.y + safe.height - pr.y) / pr.height};
    e->anchoredPosition = {};
    e->sizeDelta = {};
}

}  // namespace engine
