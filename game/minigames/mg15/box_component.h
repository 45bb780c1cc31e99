#pragma once

#include "engine/core/object.h"
#include "engine/physics2d/collider2d.h"
#include "game/minigames/mg15/size_type.h"

namespace minigames::mg15 {

// One of the three boxes. Its collider is the drop area; its root swells a little while a dragged
// copy lies over it or a copy flies into it, and shrinks back to rest afterwards.
class BoxComponent : public engine::Component {
  public:
    static constexpr float ScaleUpMaxSize = 1.05f;
    static constexpr float ScaleUpSpeed = 0.5f;    // scale units per second
    static constexpr float ScaleDownSpeed = 1.0f;  // scale units per second

    // Scene data.
    SizeType sizeType = SizeType::Small;
    engine::SceneObject* root = nullptr;
    engine::Collider2D* colliderComponent = nullptr;

    // Either one makes the box swell.
    bool ItemInRange = false;
    bool ForceScaleUp = false;

    SizeType Size() const { return sizeType; }
    engine::SceneObject* Root() const { return root; }
    engine::Collider2D* ColliderComponent() const { return colliderComponent; }

    // Whether the point lies in the drop area (the collider's closest point to it is the point).
    bool Contains(engine::Vec3 point) const;

    void Describe(nlohmann::json& fields) const override;

  protected:
    void Update() override;
};

}  // namespace minigames::mg15
