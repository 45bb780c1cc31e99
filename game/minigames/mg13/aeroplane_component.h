#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/particles/particle_emitter.h"
#include "engine/physics2d/box_collider2d.h"
#include "game/app/time_trigger.h"

class SpineCatVehicleController;

namespace minigames::mg13 {

// One aeroplane flown by the cat: its colour, the drop area a friend of that colour is dragged
// into, the seat the friend takes, and the flight off to the right once the friend is aboard.
class AeroplaneComponent : public engine::Component {
  public:
    static constexpr int kColorCount = 5;
    static constexpr float kTakeOffDelay = 1.0f;
    static constexpr float kGoneX = 20.0f;
    static constexpr float kDestroyAfter = 2.5f;
    static inline const std::string kFlyingAnimation = "submarine_driving";  // a string: no copy per flight

    // Scene data.
    SpineCatVehicleController* spineCatVehicleController = nullptr;
    engine::SceneObject* itemHolderTransform = nullptr;
    engine::SceneObject* distanceDetector = nullptr;  // kept for the scene's layout only
    engine::BoxCollider2D* boxCollider2D = nullptr;
    engine::ParticleEmitter* starsPollutionParticleSystem = nullptr;  // not used by the play
    std::vector<engine::Color> particleColors;                        // not used by the play

    TimeTrigger driveOffTimeTrigger;

    engine::SceneObject* ItemHolderTransform() const { return itemHolderTransform; }
    engine::SceneObject* DistanceDetector() const { return distanceDetector; }
    engine::BoxCollider2D* BoxCollider2D() const { return boxCollider2D; }
    int ColorId() const { return colorId_; }
    bool DrivingAway() const { return drivingAway_; }

    // Colour 0 .. 4 (clamped): the cat's plane wears the skin "aeroplane{colour + 1}".
    void SetColor(int colorId);
    // The cat cheers; 1 s later the plane flies to x 20 over `time` seconds, leaves its parent and
    // is destroyed 2.5 s after arriving.
    void DriveAway(float time);
    // Whether the point lies in the drop area (x and y only).
    bool Contains(engine::Vec3 point) const;

    void Describe(nlohmann::json& fields) const override;

  protected:
    void OnEnable() override;
    void Update() override { driveOffTimeTrigger.Update(); }

  private:
    int colorId_ = 0;
    bool drivingAway_ = false;
};

}  // namespace minigames::mg13
