#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"

namespace minigames::mg04 {

// A laundry bin of one colour. Its front picture (the child "front" under its first child) shows
// the colour: the sprite for the colour id, multiplied by the colour's tint.
class BinController : public engine::Component {
  public:
    std::vector<const engine::Sprite*> frontColorSprites;
    std::vector<engine::Color> frontColorTints;  // empty or one per sprite
    engine::SceneObject* back = nullptr;         // kept for the scene; the rules do not use it

    engine::Vec3 DefaultScale() const { return defaultScale_; }
    int ColorId() const { return colorId_; }
    engine::SpriteRenderer* Front() const { return front_; }

    // Clamps the id to the sprites' range, keeps it and shows its front.
    void SetColor(int id);

    void Describe(nlohmann::json& fields) const override;

  protected:
    void Awake() override;

  private:
    engine::Vec3 defaultScale_{1.0f, 1.0f, 1.0f};
    int colorId_ = 0;
    engine::SpriteRenderer* front_ = nullptr;
};

}  // namespace minigames::mg04
