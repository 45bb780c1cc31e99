/*
 * Keeps the lists of renderers and masks and turns them into one frame's draw list. Components
 * join a list in Awake and leave it in OnDestroy, so the raw pointers held here are not owned.
 * BuildDrawList sorts the active renderers, picks a clip for each from the masks and lets it draw
 * into the list. Overlays follow, and last the textures named by the finished commands are
 * requested.
 */
#include "engine/render/render_world.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/textures.h"

namespace engine {

RenderWorld& RenderWorld::Get() {
    return Runtime::Current().Service<RenderWorld>();
}

void Renderer::Awake() {
    RenderWorld::Get().renderers.push_back(this);
}
void Renderer::OnDestroy() {
    std::erase(RenderWorld::Get().renderers, this);
}
void SpriteMask::Awake() {
    RenderWorld::Get().masks.push_back(this);
}
void SpriteMask::OnDestroy() {
    std::erase(RenderWorld::Get().masks, this);
}

namespace {
// Two opposite corners suffice while the matrix keeps the axes aligned. As y flips, the corners
// are reordered: (10, 50) and (30, 40) give x 10, y 40, width 20, height 10.
Rect ToTargetRect(const Bounds& b, const Affine2D& m) {
    Vec2 a = m.Apply(b.Min().XY());
    Vec2 c = m.Apply(b.Max().XY());
    return {std::min(a.x, c.x), std::min(a.y, c.y), std::abs(c.x - a.x), std::abs(c.y - a.y)};
}
// Ignores z; boxes that merely touch count as overlapping.
bool Overlaps(const Bounds& a, const Bounds& b) {
    Vec3 amn = a.Min(), amx = a.Max(), bmn = b.Min(), bmx = b.Max();
    return amn.x <= bmx.x && amx.x >= bmn.x && amn.y <= bmx.y && amx.y >= bmn.y;
}
}  // namespace

void RenderWorld::BuildDrawList(DrawList& list, int width, int height) {
    list.Clear();
    // What lies outside the view is left out or cut to it.
    list.SetTarget(cullToView ? width : 0, cullToView ? height : 0);
    Camera* cam = Camera::Main();
    if (cam) {
        DrawContext ctx;
        ctx.list = &list;
        ctx.worldToTarget = cam->WorldToTarget(width, height);
        ctx.targetWidth = width;
        ctx.targetHeight = height;

        visible_.clear();
        for (const Renderer* r : renderers)
            if (r->IsActiveAndEnabled()) visible_.push_back(r);
        // Cache the sort keys once: depth along the sort axis (z by default).
        std::sort(visible_.begin(), visible_.end(), [](const Renderer* a, const Renderer* b) {
            if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
            float za = a->GetTransform().Position().z, zb = b->GetTransform().Position().z;
            if (za != zb) return za > zb;
            // std::sort is not stable, so this last key keeps ties in a fixed order.
            return a->Object().CreationIndex() < b->Object().CreationIndex();
        });
        for (const Renderer* r : visible_) {
            // The context is shared by the whole loop, so the previous renderer's clip must be
            // reset.
            ctx.clip = ClipMode::None;
            if (r->maskInteraction != MaskInteraction::None) {
                Bounds rb = r->GetBounds();
                for (SpriteMask* m : masks) {
                    if (!m->IsActiveAndEnabled()) continue;
                    Bounds mb = m->GetBounds();
                    if (!Overlaps(rb, mb)) continue;
                    ctx.clip = r->maskInteraction == MaskInteraction::VisibleInsideMask ? ClipMode::Inside
                                                                                        : ClipMode::Outside;
                    ctx.clipRect = ToTargetRect(mb, ctx.worldToTarget);
                    // The context holds one clip rectangle: the first active overlapping mask in
                    // registration order decides.
                    break;
                }
                if (ctx.clip == ClipMode::None && r->maskInteraction == MaskInteraction::VisibleInsideMask)
                    continue;  // inside no mask: hidden
            }
            r->Draw(ctx);
        }
    }
    // Runs even without a main camera, and before the loop below so that overlay textures are
    // requested too.
    for (OverlayPass* o : overlays) o->Draw(list, width, height);
    // Pictures drawn without pixels are asked for (a scene's on-request pictures load this way).
    TextureStore& store = Textures();
    for (const DrawCommand& c : list.commands)
        if (c.texture != kNoTexture) store.Want(c.texture);
}

}  // namespace engine
