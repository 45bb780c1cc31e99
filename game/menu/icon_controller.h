#pragma once

#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "game/menu/minigame_icon_data.h"

// One map icon: a badge that grows to 110 % while a finger rests on it and shrinks back at 0.5
// scale units per second once released. Its object carries the collider and a "menu-icon…" tag.
class IconController : public engine::Component {
  public:
    static constexpr float XSpeed = 0.5f;
    static constexpr float YSpeed = 0.5f;
    static constexpr float SelectedScale = 1.1f;

    engine::Ref<engine::SceneObject> holder;             // the scaled part
    engine::Ref<engine::SpriteRenderer> spriteRenderer;  // shows the minigame's picture

    MinigameIconData minigameIconData;
    std::int32_t MinigameQueueIndex = -1;

    void Selected(bool b);
    void SetIconData(const engine::Sprite* minigameIconSprite, const MinigameIconData& minigameData,
                     int queueIndex);
    bool ItemSelected() const { return itemSelected_; }

    void Describe(nlohmann::json& fields) const override;

  protected:
    void Update() override;

  private:
    bool itemSelected_ = false;
};
