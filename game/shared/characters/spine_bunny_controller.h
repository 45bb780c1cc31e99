#pragma once

#include "engine/core/callback.h"
#include "game/shared/characters/spine_character.h"

namespace minigames::shared::spine_controllers {

// The bunny: idles with a blink, five happy jumps; wears hats and dresses as added skins.
class SpineBunnyController : public SpineCharacter {
  public:
    std::vector<std::string> idleAnimations{"idle_blink"};
    std::vector<std::string> happyAnimations{"happy1", "happy2", "happy3", "happy4", "happy5"};

    void SetExcited(engine::Callback<void()> callback);

  protected:
    void Start() override;
};

}  // namespace minigames::shared::spine_controllers
