#pragma once

#include "engine/core/object.h"
#include "engine/particles/particle_emitter.h"

namespace minigames::shared {
class BubbleController;
}
namespace minigames::shared::spine_controllers {
class SpineBeeController;
}

namespace minigames::mg07 {

class BeeTouchController;

// One bee: the one the child drags, or a flower's resident bee that circles it. `root` is the
// visible bee; the bubble shows the flower the bee wants; pollen trails it while it flies in.
class BeeController : public engine::Component {
  public:
    shared::spine_controllers::SpineBeeController* spineBeeController = nullptr;
    shared::BubbleController* bubbleController = nullptr;
    BeeTouchController* beeTouchController = nullptr;
    engine::SceneObject* root = nullptr;
    engine::ParticleEmitter* pollenParticleSystem = nullptr;

    shared::BubbleController* Bubble() const { return bubbleController; }
    BeeTouchController* TouchController() const { return beeTouchController; }

    int FlowerId() const { return flowerId_; }
    void SetFlowerId(int id) { flowerId_ = id; }

    // Stores the wanted flower and shows it in the bubble (never mirrored).
    void SetFlower(int id);
    void SetSortingOrder(int id);
    void ShowBee(bool b);
    bool IsBeeShown() const;
    void EnablePollenParticles(bool enable);
    // Opens (with its pop sound unless instant) or closes the thought bubble.
    void ShowBubble(bool b, bool instant);

    void Describe(nlohmann::json& fields) const override;

  protected:
    void Awake() override;

  private:
    int flowerId_ = 0;
};

}  // namespace minigames::mg07
