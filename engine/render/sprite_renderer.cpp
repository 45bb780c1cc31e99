/*
 * Turns a sprite's local rectangle into world-space bounds and, when drawing, into quads on the
 * context's draw list. The bounds methods of the renderer and the mask both push four local
 * corners through the local-to-world matrix and grow a flat box around the results at the object's
 * z.
 */
#include "engine/render/sprite_renderer.h"

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"

namespace engine {

Bounds SpriteRenderer::GetBounds() const {
    Vec3 pos = GetTransform().Position();
    if (!sprite) return Bounds(pos, {});
    Affine2D m = GetTransform().LocalToWorld();
    Vec2 corners[4] = {{sprite->Left(), sprite->Bottom()},
                       {sprite->Right(), sprite->Bottom()},
                       {sprite->Right(), sprite->Top()},
                       {sprite->Left(), sprite->Top()}};
    // Starts from a transformed corner, not from pos, since a rectangle that does not contain the
    // local origin would otherwise get bounds stretched to reach it. A 2 by 1 sprite turned by 90
    // degrees ends up 1 wide and 2 high.
    Bounds b(Vec3(m.Apply(corners[0]).x, m.Apply(corners[0]).y, pos.z), {});
    for (auto& c : corners) {
        Vec2 w = m.Apply(c);
        b.Encapsulate({w.x, w.y, pos.z});
    }
    return b;
}

void SpriteRenderer::Draw(DrawContext& ctx) const {
    if (!sprite || color.a <= 0.0f) return;
    Affine2D m = ctx.worldToTarget * GetTransform().LocalToWorld();
    // These corners run from top-left through top-right, a different order from GetBounds, where
    // order has no effect.
    Vec2 corners[4] = {m.Apply({sprite->Left(), sprite->Top()}), m.Apply({sprite->Right(), sprite->Top()}),
                       m.Apply({sprite->Right(), sprite->Bottom()}),
                       m.Apply({sprite->Left(), sprite->Bottom()})};
    AddSpriteQuads(*ctx.list, *sprite, corners, color.Clamped(), ctx.clip, ctx.clipRect);
}

void SpriteRenderer::Describe(nlohmann::json& f) const {
    f["sprite"] = sprite ? nlohmann::json(sprite->name) : nlohmann::json(nullptr);
    f["color"] = {color.r, color.g, color.b, color.a};
    f["sortingOrder"] = sortingOrder;
}

Bounds SpriteMask::GetBounds() const {
    Affine2D m = GetTransform().LocalToWorld();
    float l = -size.x / 2, r = size.x / 2, b = -size.y / 2, t = size.y / 2;
    // A sprite replaces all four edges, so size then plays no part.
    if (sprite) l = sprite->Left(), r = sprite->Right(), b = sprite->Bottom(), t = sprite->Top();
    Vec3 pos = GetTransform().Position();
    Bounds out(Vec3(m.Apply({l, b}).x, m.Apply({l, b}).y, pos.z), {});
    for (Vec2 c : {Vec2{l, b}, Vec2{r, b}, Vec2{r, t}, Vec2{l, t}}) {
        Vec2 w = m.Apply(c);
        out.Encapsulate({w.x, w.y, pos.z});
    }
    return out;
}

}  // namespace engine
