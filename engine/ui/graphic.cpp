/*
 * Turns a graphic's rectangles from interface units into quads on the draw list, and reports where
 * the graphic sits on screen. The drawing helpers map corners through the context's toTarget,
 * while ScreenRect places the object by walking up to its canvas and uses the rotation-free hit
 * rectangle.
 */
#include "engine/ui/graphic.h"

#include <nlohmann/json.hpp>

#include "engine/core/runtime.h"
#include "engine/ui/ui_placement.h"

namespace engine {

void UiDrawContext::AddQuad(TextureId texture, const Rect& r, Vec2 uvTopLeft, Vec2 uvBottomRight,
                            Color color) const {
    // Interface y points up, so r.y + r.height is the top edge. Corners run top-left, top-right,
    // bottom-right, bottom-left, and the texture coordinates below must keep that order or the
    // picture is flipped.
    Vec2 corners[4] = {toTarget.Apply({r.x, r.y + r.height}), toTarget.Apply({r.x + r.width, r.y + r.height}),
                       toTarget.Apply({r.x + r.width, r.y}), toTarget.Apply({r.x, r.y})};
    Vec2 uvs[4] = {uvTopLeft, {uvBottomRight.x, uvTopLeft.y}, uvBottomRight, {uvTopLeft.x, uvBottomRight.y}};
    list->AddQuad(texture, corners, uvs, color.Clamped());
}

void UiDrawContext::AddSprite(const Sprite& sprite, const Rect& r, Color color) const {
    Vec2 corners[4] = {toTarget.Apply({r.x, r.y + r.height}), toTarget.Apply({r.x + r.width, r.y + r.height}),
                       toTarget.Apply({r.x + r.width, r.y}), toTarget.Apply({r.x, r.y})};
    AddSpriteQuads(*list, sprite, corners, color.Clamped());
}

Rect Graphic::ScreenRect() const {
    const Runtime& rt = Runtime::Current();
    UiPlacement p;
    // Under no canvas there is no placement, so the result is an empty rectangle.
    if (!PlaceUiObject(Object(), rt.ScreenWidth(), rt.ScreenHeight(), p)) return {};
    return HitRect(p);
}

void Graphic::Draw(UiDrawContext&) {}

void Graphic::Describe(nlohmann::json& f) const {
    f["color"] = {color.r, color.g, color.b, color.a};
    f["raycastTarget"] = raycastTarget;
    Rect r = ScreenRect();
    f["screenRect"] = {r.x, r.y, r.width, r.height};
}

}  // namespace engine
