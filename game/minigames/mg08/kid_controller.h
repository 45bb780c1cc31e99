#pragma once

#include <vector>

#include "engine/core/object.h"
#include "game/shared/characters/spine_kid_controller.h"

namespace minigames::mg08 {

class BubbleController;

// The customer: a kid who waits with a thought bubble of the wanted cupcake, opens the mouth and
// eats. The kid's object carries the feeding area (a box collider).
class KidController : public engine::Component {
  public:
    BubbleController* bubbleController = nullptr;
    shared::spine_controllers::SpineKidController* spineKidController = nullptr;
    engine::SceneObject* mouth = nullptr;
    engine::SceneObject* kidSpine = nullptr;
    engine::Vec3 DefaultPosition;

    engine::SceneObject* GetMouth() const { return mouth; }
    // The skin "kid<id>".
    void SetKidSkin(int skinId);
    void OpenMouth();
    void Eat();
    void ShowBubble(bool b);
    void SetBubbleCupcake(const std::vector<int>& toppings);

    void Describe(nlohmann::json& fields) const override;

  protected:
    void Awake() override;

  private:
    int skinId_ = 0;
};

}  // namespace minigames::mg08
