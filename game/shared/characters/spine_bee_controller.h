#pragma once

#include "engine/core/callback.h"
#include "engine/render/renderer.h"
#include "game/shared/characters/spine_character.h"

namespace minigames::shared::spine_controllers {

// The bee: idles, flies happy loops; subscribes to its animation state on the first frame in which
// the state exists.
class SpineBeeController : public SpineCharacter {
  public:
    engine::Renderer* meshRenderer = nullptr;
    std::vector<std::string> idleAnimations{"idle_blink"};
    std::vector<std::string> happyAnimations{"happy_1", "happy_2"};
    bool onAnimationEventCallbacks = false;

    void SetSortingOrder(int id);
    void SetExcited(engine::Callback<void()> callback);
    void InitSpine();

  protected:
    void Awake() override;
    void Update() override;
};

}  // namespace minigames::shared::spine_controllers
