#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/skeletal/skeleton_animation.h"
#include "game/shared/characters/spine_character.h"

namespace minigames::mg03 {

// A snail on the garden path: its body colour, the accessories it has been given (all collected in
// the runtime skin "combinedSkin"), a cheer when it gets one, and the drive off on its scooter.
class SnailSpineController : public engine::Component {
  public:
    static constexpr int kColorCount = 5;
    static constexpr float kDriveTargetX = 20.0f;
    static constexpr float kDriveStartDelay = 1.0f;  // the cheer before the engine starts
    static constexpr float kDestroyDelay = 2.5f;     // after leaving the screen

    std::vector<std::string> idleAnimations{"idle_blink"};
    std::vector<std::string> happyAnimations{"happy1", "happy2"};

    int ColorId() const { return colorId_; }
    bool DrivingAway() const { return drivingAway_; }

    // Body colour `id` (clamped to 0 .. 4) with no accessories; idles from a random point.
    void SetSnailColor(int id);
    // Adds the skeleton's skin `skinName` to what the snail wears and shows it at once.
    void AddSkin(const std::string& skinName);
    // A random happy animation after a short random wait, then idling again.
    void SetExcited();
    // Cheers, then after 1 s starts the engine and drives to the right edge's far side over `time`
    // seconds; leaves its parent there and is destroyed 2.5 s later.
    void DriveAway(float time);

    engine::SkeletonAnimation* Spine();
    void Describe(nlohmann::json& fields) const override;

  private:
    bool InitSpine();
    // `happy` points into happyAnimations, which lives as long as this sequence.
    engine::Sequence ExcitedSequence(const std::string* happy, float wait);
    engine::Sequence DriveAwaySequence(float time);
    engine::Sequence DestroyLater();

    engine::SkeletonAnimation* skeletonAnimation_ = nullptr;
    engine::AnimationState* state_ = nullptr;
    engine::Skeleton* skeleton_ = nullptr;
    int colorId_ = 0;
    bool drivingAway_ = false;
    shared::spine_controllers::WornSkins worn_;
};

}  // namespace minigames::mg03
