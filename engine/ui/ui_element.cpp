/*
 * Computes an element's rectangle from its anchors, pivot, offset and size. RectIn is the pure
 * layout step for one parent rectangle; the screen and interface queries go through PlaceUiObject,
 * which applies that step down from the canvas.
 */
#include "engine/ui/ui_element.h"

#include <nlohmann/json.hpp>

#include "engine/core/runtime.h"
#include "engine/ui/ui_placement.h"

namespace engine {

Rect UiElement::RectIn(const Rect& parent) const {
    Vec2 boxMin{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
    Vec2 boxMax{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
    // sizeDelta is added to the anchor box, so with equal anchors it is the whole size, and with
    // stretched anchors a negative value insets the element.
    float w = boxMax.x - boxMin.x + sizeDelta.x;
    float h = boxMax.y - boxMin.y + sizeDelta.y;
    // The pivot's point in the anchor box plus the offset. With a parent 1000 wide at x 0, anchors
    // and pivot 0.5, no offset and sizeDelta 100, at.x is 500 and the left edge 450.
    Vec2 at{Lerp(boxMin.x, boxMax.x, pivot.x) + anchoredPosition.x,
            Lerp(boxMin.y, boxMax.y, pivot.y) + anchoredPosition.y};
    return {at.x - pivot.x * w, at.y - pivot.y * h, w, h};
}

Rect UiElement::ScreenRect() const {
    const Runtime& rt = Runtime::Current();
    UiPlacement p;
    if (!PlaceUiObject(Object(), rt.ScreenWidth(), rt.ScreenHeight(), p)) return {};
    return HitRect(p);
}

Rect UiElement::InterfaceRect() const {
    const Runtime& rt = Runtime::Current();
    UiPlacement p;
    if (!PlaceUiObject(Object(), rt.ScreenWidth(), rt.ScreenHeight(), p)) return {};
    return p.rect;
}

Canvas* UiElement::GetCanvas() const {
    return FindCanvas(Object());
}

void UiElement::Describe(nlohmann::json& f) const {
    f["anchorMin"] = {anchorMin.x, anchorMin.y};
    f["anchorMax"] = {anchorMax.x, anchorMax.y};
    f["pivot"] = {pivot.x, pivot.y};
    f["anchoredPosition"] = {anchoredPosition.x, anchoredPosition.y};
    f["sizeDelta"] = {sizeDelta.x, sizeDelta.y};
    Rect r = ScreenRect();
    f["screenRect"] = {r.x, r.y, r.width, r.height};
}

}  // namespace engine
