#pragma once

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
  public:
    const Sprite* sprite = nullptr;
    Color color = Color::White();

    Bounds GetBounds() const override;
    void Draw(DrawContext& ctx) const override;
    void Describe(nlohmann::json& fields) const override;
};

// A rectangular mask: the bounds of its sprite (or its size box when no sprite is set).
// Renderers with a mask interaction are clipped to the mask whose box overlaps theirs.
class SpriteMask : public Component {
  public:
    const Sprite* sprite = nullptr;
    Vec2 size{1.0f, 1.0f};  // used when no sprite is set, in local units

    Bounds GetBounds() const;

  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine
