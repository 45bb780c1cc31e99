#pragma once

#include "engine/core/callback.h"
#include "game/shared/characters/spine_character.h"

// The cat who drives the bus and the aeroplanes: engine running while waiting, driving loops with
// the "tractorRunning" engine sound, happy bounces when an item lands in the back.
class SpineCatVehicleController : public minigames::shared::spine_controllers::SpineCharacter {
  public:
    static constexpr const char* DefaultAnimation = "engine_running";
    std::vector<std::string> drivingAnimations{"driving", "driving2"};
    std::vector<std::string> itemInBackAnimations{"happy1", "happy2", "happy3", "happy4"};
    std::vector<std::string> introAnimations{"baloon_stick3", "comb", "safety_belt", "sneeze"};

    bool RandomizeInstantiationAnimationStartTime() const { return randomizeStart_; }
    void SetRandomizeInstantiationAnimationStartTime(bool b) { randomizeStart_ = b; }

    // Empty `forceDrivingAnimation` = a random driving animation.
    void SetDriving(bool b, const std::string& forceDrivingAnimation = {});
    void SetExcited(engine::Callback<void()> callback);
    void SetSkin(const std::string& skinName);
    void ShowCarts(bool b);
    void DisableCarSlots();
    void SetHatSkin();
    void IntroHatOnAnimation(engine::Callback<void()> callback);
    void InitSpine() { Subscribe(); }

  protected:
    void Start() override;
    void OnDisable() override;

  private:
    bool randomizeStart_ = false;
    engine::Skin bothSkins_{"bothSkins"};
};
