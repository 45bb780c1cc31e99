#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

// A sprite (or a plain rectangle when it has none) stretched over the element's rect, tinted by
// colour. preserveAspect fits the sprite's shape inside the rect, centred.
class UiImage : public Graphic {
  public:
    const Sprite* sprite = nullptr;
    bool preserveAspect = false;

    void Draw(UiDrawContext& ctx) override;
    void Describe(nlohmann::json& fields) const override;
};

}  // namespace engine
