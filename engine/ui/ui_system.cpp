/*
 * Draws the canvases and developer labels into a draw list and finds the graphic under a screen
 * point. Drawing and hit testing walk the same canvas order and object trees, one forwards and the
 * other backwards, so that what is drawn last is hit first. It also recycles textures used for
 * text, and keeps a cache of rasterised labels that AddLabel fills and DrawLabels reads within the
 * same frame.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/platform.h"
#include "engine/render/textures.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_placement.h"

namespace engine {

namespace {
constexpr std::size_t kLabelCacheSize = 32;
bool gWarnedNoLabelFont = false;

// Objects with a Canvas of their own are left out of their parent's walk; they are handled as
// roots from the canvas list instead, in their own sorting order.
bool Visible(const SceneObject& child) {
    return child.Alive() && child.ActiveSelf() && !child.GetComponent<Canvas>();
}

void DrawTree(const SceneObject& o, const UiPlacement& p, const Affine2D& flip, float scale, DrawList& list) {
    Color tint = Color::White();
    // The tint reaches the graphics on the button's own object, not those on its children.
    if (const Button* b = o.GetComponent<Button>(); b && b->IsActiveAndEnabled()) tint = b->CurrentTint();
    UiDrawContext ctx;
    ctx.list = &list;
    // The placement maps to screen pixels with y up, and flip then turns that into target pixels
    // with y down.
    ctx.toTarget = flip * p.toScreen;
    ctx.rect = p.rect;
    ctx.tint = tint;
    // The canvas's scale is passed down unchanged; local scales are only in toTarget.
    ctx.canvasScale = scale;
    for (auto& c : o.Components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->Alive() && g->IsActiveAndEnabled())
            g->Draw(ctx);
    for (auto& ch : o.Children())
        if (Visible(*ch)) DrawTree(*ch, PlaceUiChild(*ch, p), flip, scale, list);
}

// Children are drawn over their parent and later siblings over earlier ones, so look in reverse.
Graphic* HitTree(const SceneObject& o, const UiPlacement& p, Vec2 point) {
    const auto& children = o.Children();
    for (std::size_t i = children.size(); i-- > 0;) {
        const SceneObject& ch = *children[i];
        if (!Visible(ch)) continue;
        // Children are searched without testing the parent's rectangle first, so a child lying
        // outside its parent can still be hit.
        if (Graphic* g = HitTree(ch, PlaceUiChild(ch, p), point)) return g;
    }
    const auto& comps = o.Components();
    // Backwards as well, since DrawTree draws later components of an object over earlier ones.
    for (std::size_t i = comps.size(); i-- > 0;) {
        auto* g = dynamic_cast<Graphic*>(comps[i].get());
        if (!g || !g->Alive() || !g->raycastTarget || !g->IsActiveAndEnabled()) continue;
        if (HitRect(p).Contains(point)) return g;
    }
    return nullptr;
}
}  // namespace

UiSystem& UiSystem::Get() {
    return Runtime::Current().Service<UiSystem>();
}

UiSystem::UiSystem() {
    // These sizes only save early reallocations; they are not limits.
    canvases.reserve(16);
    eventSystems.reserve(4);
    order_.reserve(16);
    labelCache_.reserve(kLabelCacheSize);
    labels_.reserve(64);
    RenderWorld::Get().overlays.push_back(this);
}

const std::vector<Canvas*>& UiSystem::CanvasesInDrawOrder() {
    // The result lives in a member that is refilled at each call, so a caller must be done with
    // the list before this runs again.
    order_.clear();
    for (Canvas* c : canvases)
        if (c->Alive() && c->IsActiveAndEnabled()) order_.push_back(c);
    std::sort(order_.begin(), order_.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // Canvases with equal sortingOrder are ordered by creation, because std::sort alone
        // promises no order between equals.
        return a->Object().CreationIndex() < b->Object().CreationIndex();
    });
    return order_;
}

void UiSystem::Draw(DrawList& list, int width, int height) {
    // Maps y to height - y: on a target 1080 high, screen y 1080 becomes 0, the top row.
    Affine2D flip{1, 0, 0, -1, 0, static_cast<float>(height)};
    for (Canvas* c : CanvasesInDrawOrder()) {
        UiPlacement root = c->RootPlacement(width, height);
        DrawTree(c->Object(), root, flip, c->ScaleFor(height), list);
    }
    // Labels come after the canvases and so lie over the whole interface.
    DrawLabels(list, width, height);
}

Graphic* UiSystem::Raycast(Vec2 screenPoint) {
    const Runtime& rt = Runtime::Current();
    return Raycast(screenPoint, rt.ScreenWidth(), rt.ScreenHeight());
}

Graphic* UiSystem::Raycast(Vec2 screenPoint, int screenWidth, int screenHeight) {
    const auto& order = CanvasesInDrawOrder();
    // From the last drawn canvas to the first, stopping at the first hit.
    for (std::size_t i = order.size(); i-- > 0;) {
        UiPlacement root = order[i]->RootPlacement(screenWidth, screenHeight);
        if (Graphic* g = HitTree(order[i]->Object(), root, screenPoint)) return g;
    }
    return nullptr;
}

Rect UiSystem::SafeArea() const {
    // A safe area that has been set wins; otherwise the whole screen counts as safe.
    if (safeArea_) return *safeArea_;
    const Runtime& rt = Runtime::Current();
    return {0.0f, 0.0f, static_cast<float>(rt.ScreenWidth()), static_cast<float>(rt.ScreenHeight())};
}

std::uint32_t UiSystem::AcquireTexture(Image image) {
    TextureStore& store = Textures();
    // Released ids are used again before the store is asked to grow.
    if (!freeTextures_.empty()) {
        TextureId id = freeTextures_.back();
        freeTextures_.pop_back();
        store.Replace(id, std::move(image));
        return id;
    }
    return store.Add("ui/text#" + std::to_string(store.Count() + 1), std::move(image));
}

void UiSystem::ReleaseTexture(std::uint32_t id) {
    if (id == kNoTexture) return;
    Image blank;
    // The id stays in the store for later reuse, and a 1 x 1 picture takes the place of the old
    // one meanwhile. The caller must not draw with the id any more.
    blank.Resize(1, 1);
    Textures().Replace(id, std::move(blank));
    freeTextures_.push_back(id);
}

// ---------------------------------------------------------------- developer labels

void UiSystem::AddLabel(Rect rect, const std::string& text, int fontSize) {
    std::uint64_t frame = Runtime::Current().FrameCount();
    // The first label of a new frame drops those of the previous one, so a label has to be added
    // again each frame to stay visible.
    if (labelFrame_ != frame) {
        labels_.clear();
        labelFrame_ = frame;
    }
    int index = FindOrRasteriseLabel(text, fontSize, frame);
    if (index >= 0) labels_.push_back({rect, index});
}

int UiSystem::FindOrRasteriseLabel(const std::string& text, int fontSize, std::uint64_t frame) {
    for (std::size_t i = 0; i < labelCache_.size(); ++i) {
        CachedLabel& c = labelCache_[i];
        if (c.fontSize == fontSize && c.text == text) {
            // Marks the entry as used this frame, which protects it from being overwritten by
            // later labels.
            c.lastFrame = frame;
            return static_cast<int>(i);
        }
    }
    const std::shared_ptr<FontRasterizer>& fonts = Platform::Get().fonts;
    if (!fonts) {
        if (!gWarnedNoLabelFont) Log::Warning("DevLabel: no font rasteriser; labels are not drawn");
        gWarnedNoLabelFont = true;
        return -1;
    }
    Image image;
    // Empty text and failed rasterising still get a cache entry, with width 0, so they are not
    // tried again while the entry lasts.
    if (text.empty() || !fonts->RenderText(text, std::max(1, fontSize), false, image)) image = {};
    // Reuse the slot unused for longest (never one shown this frame), or add one.
    int slot = -1;
    if (labelCache_.size() >= kLabelCacheSize) {
        for (std::size_t i = 0; i < labelCache_.size(); ++i)
            if (labelCache_[i].lastFrame != frame &&
                (slot < 0 ||
                 labelCache_[i].lastFrame < labelCache_[static_cast<std::size_t>(slot)].lastFrame))
                slot = static_cast<int>(i);
    }
    // Reached while the cache is filling, or when all its entries are in use this frame. It then
    // grows past 32, because overwriting an entry would change a label already queued by index.
    if (slot < 0) {
        labelCache_.push_back({});
        slot = static_cast<int>(labelCache_.size() - 1);
    }
    CachedLabel& c = labelCache_[static_cast<std::size_t>(slot)];
    c.text = text;
    c.fontSize = fontSize;
    c.lastFrame = frame;
    c.width = image.Empty() ? 0 : image.width;
    c.height = image.Empty() ? 0 : image.height;
    // Without a new picture the slot keeps its old texture for later reuse; width 0 stops it from
    // being drawn.
    if (c.width > 0) {
        if (c.texture == kNoTexture)
            c.texture = AcquireTexture(std::move(image));
        else
            Textures().Replace(c.texture, std::move(image));
    }
    return slot;
}

void UiSystem::DrawLabels(DrawList& list, int width, int height) {
    const Runtime& rt = Runtime::Current();
    if (labelFrame_ != rt.FrameCount()) return;  // none given this frame
    // Label rectangles are in screen pixels and the target may differ in size: a 960 wide target
    // for a 1920 wide screen gives sx 0.5.
    float sx = rt.ScreenWidth() > 0 ? static_cast<float>(width) / rt.ScreenWidth() : 1.0f;
    float sy = rt.ScreenHeight() > 0 ? static_cast<float>(height) / rt.ScreenHeight() : 1.0f;
    for (const Label& l : labels_) {
        const CachedLabel& c = labelCache_[static_cast<std::size_t>(l.cacheIndex)];
        if (c.width <= 0) continue;
        float x0 = l.rect.x * sx, y0 = l.rect.y * sy;
        // The quad takes the picture's size, not the rectangle's, so only the rectangle's corner
        // matters here. Coordinates run from the top-left with y down, hence no flip.
        float x1 = x0 + c.width * sx, y1 = y0 + c.height * sy;
        Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        list.AddQuad(c.texture, corners, uvs, Color::White());
    }
}

}  // namespace engine
