/*
 * Works out where interface objects land by climbing to the canvas, taking its root placement,
 * then applying one child step per level on the way back down. Layout rects stay in canvas units
 * throughout; scales and rotations collect in the transforms.
 */
#include "engine/ui/ui_placement.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_element.h"

namespace engine {

namespace {
Affine2D Translate(Vec2 t) {
    return {1, 0, 0, 1, t.x, t.y};
}
}  // namespace

Canvas* FindCanvas(const SceneObject& obj) {
    for (const SceneObject* o = &obj; o; o = o->Parent())
        if (Canvas* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

bool PlaceUiObject(const SceneObject& obj, int screenWidth, int screenHeight, UiPlacement& out) {
    // A canvas ends the climb, so one nested in another starts afresh from the screen size.
    if (Canvas* c = obj.GetComponent<Canvas>()) {
        out = c->RootPlacement(screenWidth, screenHeight);
        return true;
    }
    if (!obj.Parent()) return false;
    UiPlacement parent;
    if (!PlaceUiObject(*obj.Parent(), screenWidth, screenHeight, parent)) return false;
    out = PlaceUiChild(obj, parent);
    return true;
}

bool PlaceUiParent(const SceneObject& obj, UiPlacement& out) {
    const SceneObject* parent = obj.Parent();
    const Runtime& rt = Runtime::Current();
    return parent && PlaceUiObject(*parent, rt.ScreenWidth(), rt.ScreenHeight(), out);
}

UiPlacement PlaceUiChild(const SceneObject& child, const UiPlacement& parent) {
    UiPlacement p;
    const UiElement* e = child.GetComponent<UiElement>();
    p.rect = e ? e->RectIn(parent.rect) : parent.rect;
    Vec2 pivot = e ? e->pivot : Vec2{0.5f, 0.5f};
    // The pivot in interface units: x 100, width 200 and pivot 0.5 give 200.
    Vec2 at{p.rect.x + pivot.x * p.rect.width, p.rect.y + pivot.y * p.rect.height};
    Vec3 s = child.transform.LocalScale();
    float rot = child.transform.LocalRotation();
    if (s == Vec3::One() && rot == 0.0f) {
        p.toScreen = parent.toScreen;
        p.hitToScreen = parent.hitToScreen;
        return p;
    }
    Affine2D back = Translate(-at), forth = Translate(at);
    // Read from the right: move the pivot to the origin, scale and rotate, move it back, then
    // apply the parent. The pivot thus stays where layout put it.
    p.toScreen = parent.toScreen * forth * Affine2D::TRS({}, rot, s.XY()) * back;
    p.hitToScreen = parent.hitToScreen * forth * Affine2D::TRS({}, 0.0f, s.XY()) * back;
    return p;
}

Rect HitRect(const UiPlacement& p) {
    const Rect& r = p.rect;
    Vec2 a = p.hitToScreen.Apply({r.x, r.y});
    Vec2 b = p.hitToScreen.Apply({r.x + r.width, r.y + r.height});
    // A negative scale swaps the corners; sorting them keeps width and height from going negative.
    float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
