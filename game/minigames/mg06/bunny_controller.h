#pragma once

#include "engine/core/object.h"
#include "game/shared/characters/spine_bunny_controller.h"
#include "game/shared/feedback/bubble_controller.h"

namespace minigames::mg06 {

// The bunny who asks for the ingredients, with the thought bubble that shows the wanted one. Its
// animated object stays hidden until it has been dressed (hat and dress), before the first frame.
class BunnyController : public engine::Component {
  public:
    static constexpr const char* DefaultHat = "hat8";
    static constexpr const char* DefaultDress = "dress7";

    shared::spine_controllers::SpineBunnyController* spineBunnyController = nullptr;
    shared::BubbleController* bubbleController = nullptr;

    shared::spine_controllers::SpineBunnyController* SpineBunnyController() const {
        return spineBunnyController;
    }
    shared::BubbleController* BubbleController() const { return bubbleController; }

  protected:
    void Awake() override;
    void Start() override;
};

}  // namespace minigames::mg06
