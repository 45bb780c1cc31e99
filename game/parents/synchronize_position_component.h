#pragma once

#include "engine/core/object.h"

// Keeps its object at its target's position (per axis, plus offsets), synchronising when
// activated and in each frame in which the target has moved.
class SynchronizePositionComponent : public engine::Component {
  public:
    engine::Ref<engine::SceneObject> targetTransform;
    bool synchronizeX = true;
    bool synchronizeY = true;
    float xOffset = 0.0f;
    float yOffset = 0.0f;

    void Synchronize();

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    engine::Vec2 lastTargetTransformPosition_;
};
