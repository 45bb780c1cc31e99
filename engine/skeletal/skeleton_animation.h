#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/renderer.h"
#include "engine/skeletal/animation_state.h"
#include "engine/skeletal/skeleton.h"
#include "engine/skeletal/skeleton_data.h"
#include "engine/skeletal/skeleton_drawer.h"
#include "engine/skeletal/skin.h"

namespace engine {

// A skeleton on a scene object: its data, its pose and its animation state, drawn as a renderer.
// The state and skeleton exist from construction, so they can be used right after Instantiate and
// while the object is inactive. It advances in the animation slot of the frame (events fire there).
// Skeleton space maps onto the object's local space with `unitsPerSkeletonUnit`.
class SkeletonAnimation : public Renderer {
  public:
    SkeletonAnimation();
    ~SkeletonAnimation() override;

    // Loads "<asset folder>/skeletons/<name>.json" (shared between instances).
    bool SetSkeletonFile(const std::string& name);
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);

    Skeleton* GetSkeleton() { return skeleton_.get(); }
    AnimationState* State() { return state_.get(); }
    const SkeletonData* Data() const { return data_.get(); }
    bool Valid() const { return skeleton_ != nullptr; }

    // Runtime skins built by the game ("combinedSkin"), owned here so they outlive their use.
    Skin& OwnedSkin(const std::string& name);

    // World units per skeleton unit; set from the file's own unitsPerWorldUnit when data is set.
    float unitsPerSkeletonUnit = 0.01f;
    // Finds the attachments' pictures (the run's sprite library unless set).
    SpriteLookup spriteLookup;
    Color tint = Color::White();
    float timeScale = 1.0f;

    // Applies the state to the skeleton now, so a change shows at once.
    void ApplyNow();
    // Bounds of the visible attachments in world space (also while inactive).
    Bounds GetBounds() const override;
    // The skeleton's own bounds in skeleton space (x, y lower-left, y up).
    Rect SkeletonBounds() const;
    void Draw(DrawContext& ctx) const override;
    void Describe(nlohmann::json& fields) const override;

    void Advance(float dt);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<const SkeletonData> data_;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    std::unordered_map<std::string, std::unique_ptr<Skin>> ownedSkins_;
};

}  // namespace engine
