#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/object.h"
#include "game/shared/characters/spine_character.h"

namespace minigames::mg13 {

// The little sky friend's skeleton: a happy hop when it appears, then blinking idly; its colour and
// kind come from one skin ("color{c}_friend{k}") kept in the runtime skin "combinedSkin".
class SpineSkyFriendController : public shared::spine_controllers::SpineCharacter {
  public:
    std::vector<std::string> idleAnimations{"idle_blink"};
    std::vector<std::string> happyAnimations{"happy"};

    bool RandomizeInstantiationAnimationStartTime() const { return randomizeStart_; }
    void SetRandomizeInstantiationAnimationStartTime(bool b) { randomizeStart_ = b; }

    // Wears only the skeleton's skin `skinName`, shown at once.
    void SetSkin(const std::string& skinName);
    // The skeleton's current bounds in its own space (skeleton units, y up).
    engine::Rect SkeletonBounds() const;
    void SetSortingOrder(int id);
    // A happy animation once, then idle looping; a non-null callback runs when the happy one ends.
    void SetExcited(engine::Callback<void()> callback);

    const std::string& CurrentSkin() const { return currentSkin_; }
    void Describe(nlohmann::json& fields) const override;

  protected:
    void Start() override;

  private:
    bool randomizeStart_ = false;
    std::string currentSkin_;
};

}  // namespace minigames::mg13
