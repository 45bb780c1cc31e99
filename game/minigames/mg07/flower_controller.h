#pragma once

#include <vector>

#include "engine/anim/timeline.h"
#include "engine/core/object.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/render/sprite_renderer.h"

namespace minigames::mg07 {

class BeeController;

// One flower of the row: shows one of the ten kinds, takes a landing bee on its drop area and from
// then on has its resident bee circling it. The first child is the part that swells while a bee
// hovers over it.
class FlowerController : public engine::Component {
  public:
    engine::SpriteRenderer* flowerSpriteRenderer = nullptr;
    std::vector<const engine::Sprite*> flowerSprites;  // by flower id
    BeeController* beeController = nullptr;            // the resident bee
    engine::BoxCollider2D* boxCollider2D = nullptr;
    engine::Transform* rootTransform = nullptr;  // a landing bee is held here
    engine::Timeline* idleBeeAroundTimeline = nullptr;

    int FlowerId() const { return flowerId_; }
    void SetFlowerId(int id) { flowerId_ = id; }

    // Stores the id and shows that kind.
    void SetFlower(int id);
    // The resident bee shows and starts circling.
    void StartBeeIdle();
    // Hides the resident bee and puts its circling at a random place and speed, so that the
    // landing bee can fly to where it is.
    void RandomizeBeeIdleTimeline();

    engine::Bounds FlowerSpriteBounds() const;
    engine::Bounds FlowerTouchBoxBounds() const;
    engine::Transform* RootTransform() const { return rootTransform; }
    BeeController* Bee() const { return beeController; }
    // The part that swells (the first child), or null.
    engine::SceneObject* GrowPart() const;

    void Describe(nlohmann::json& fields) const override;

  protected:
    void Awake() override;

  private:
    int flowerId_ = 0;
};

}  // namespace minigames::mg07
