#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/skeletal/skeleton_animation.h"
#include "game/shared/characters/spine_character.h"

namespace minigames::mg14 {

// The dressed-up animal's skeleton: the pieces it wears (collected in the runtime skin
// "combinedSkin" over its default dress), its idling and its cheer when it gets a piece.
class AnimalSpineController : public engine::Component {
  public:
    engine::SkeletonAnimation* skeletonAnimation = nullptr;
    engine::Skeleton* skeleton = nullptr;
    engine::Skin* combinedSkin = nullptr;
    std::vector<std::string> happyAnimations{"happy1", "happy2", "happy3", "happy4", "happy5", "wave"};
    std::vector<std::string> idleAnimations{"idle_blink"};
    std::string defaultSkin = "dress1";

    // Adds the skeleton's skin to what the animal wears and shows it at once.
    void AddSkin(const std::string& skinName);
    void AddSkins(const std::vector<std::string>& skins);
    // Back to the default dress only.
    void ResetSkins();
    // Wears only this skin.
    void SetSkin(const std::string& skinName);
    // One frame later: a random happy animation once, then a random idle one looping.
    void SetExcited();

    // The skins in the combined skin, in the order they were put on.
    std::vector<std::string> Worn() const { return worn_.Names(); }
    void Describe(nlohmann::json& fields) const override;

  protected:
    void Awake() override;
    void Start() override;

  private:
    bool Ready();
    // The names point into happyAnimations and idleAnimations (they live as long as this sequence).
    engine::Sequence ExcitedNextFrame(const std::string* happy, const std::string* idle);
    void Wear(const std::string& skinName);

    shared::spine_controllers::WornSkins worn_;
};

}  // namespace minigames::mg14
