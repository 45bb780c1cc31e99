#pragma once

#include <functional>

#include "engine/core/callback.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/minigames/mg10/hot_air_balloon_configuration.h"

namespace minigames::mg10 {

class BunnyComponent;
class PatchComponent;

// The balloon: an envelope with a hole of some shape, the bunny in the basket, and the two patches
// that pop up at the right of the screen once the balloon has come in.
class HotAirBalloonComponent : public engine::Component {
  public:
    static constexpr float kPatchRight = 6.0f;   // right of the screen centre
    static constexpr float kPatchUpDown = 3.0f;  // above and below it
    static constexpr float kPopTime = 0.4f;
    static constexpr float kSecondPopDelay = 0.5f;

    // Scene data.
    engine::SpriteRenderer* balloonSpriteRenderer = nullptr;
    engine::SpriteRenderer* holeSpriteRenderer = nullptr;
    PatchComponent* patchRightComponent = nullptr;
    PatchComponent* patchWrongComponent = nullptr;
    BunnyComponent* bunnyComponent = nullptr;
    const HotAirBalloonConfiguration* balloonVisualData = nullptr;
    engine::Camera* mainCamera = nullptr;
    engine::SceneObject* balloonStaticRoot = nullptr;
    engine::SceneObject* balloonBreatheRoot = nullptr;

    int BalloonTypeId = 0;

    PatchComponent* PatchRightComponent() const { return patchRightComponent; }
    PatchComponent* PatchWrongComponent() const { return patchWrongComponent; }
    BunnyComponent* Bunny() const { return bunnyComponent; }
    engine::SceneObject* BalloonBreatheRoot() const { return balloonBreatheRoot; }
    int DifferentBalloonsCount() const {
        return balloonVisualData ? static_cast<int>(balloonVisualData->hotAirBalloonVisualList.size()) : 0;
    }
    engine::Vec3 HoleWorldPosition() const;
    // Whether the fitting patch sits above (true) or below the other one this round.
    bool RightPatchOnTop() const { return rightOnTop_; }

    void SetBalloon(int id);
    // Both patches pop up right of the screen centre, the fitting one first; the callback runs once
    // the second one has popped and become touchable.
    void SpawnPatches(engine::Callback<void()> patchesSpawnedCallback);

    void Describe(nlohmann::json& fields) const override;

  private:
    bool rightOnTop_ = false;
};

}  // namespace minigames::mg10
