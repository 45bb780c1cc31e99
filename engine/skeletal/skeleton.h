#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/skeletal/skeleton_data.h"

namespace engine {

// A bone's current local pose and, after UpdateWorldTransform, its bone-to-skeleton transform.
struct Bone {
    const BoneData* data = nullptr;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    Affine2D world;

    const std::string& Name() const { return data->name; }
    Vec2 WorldPosition() const { return {world.tx, world.ty}; }
    void SetToSetupPose();
};

// A slot's current colour and picture.
struct Slot {
    const SlotData* data = nullptr;
    Color color = Color::White();
    int attachmentName = -1;                       // id of the attachment name shown, -1 = none
    const SpriteAttachment* attachment = nullptr;  // what that name gives in the current skins

    const std::string& Name() const { return data->name; }
    int BoneIndex() const { return data->bone; }
    void SetColor(Color c) { color = c; }
};

// One instance of a skeleton: pose, colours, skin. Usable right after construction (it starts in
// the set-up pose with world transforms computed). Skeleton space has y up.
class Skeleton {
  public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& Data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& DataPtr() const { return data_; }

    std::vector<Bone> bones;       // same order as the data's bones
    std::vector<Slot> slots;       // draw order
    Color color = Color::White();  // tints the whole skeleton
    // Places the root bones: skeleton space = this offset and scale applied to the bones' space.
    float x = 0.0f;
    float y = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;

    Bone* FindBone(std::string_view name);
    Slot* FindSlot(std::string_view name);  // logs an error and gives null for an unknown name

    // The skin consulted before the default skin (null = the default skin alone). The skin object
    // is kept by pointer: it must outlive its use here. Slots keep their attachment names, which
    // are looked up again in the new skins.
    void SetSkin(const Skin* skin);
    bool SetSkin(std::string_view skinName);  // false (and an error logged) for an unknown name
    const Skin* GetSkin() const { return skin_; }

    // Shows `attachmentName` in the slot (empty = nothing). False when either name is unknown.
    bool SetAttachment(std::string_view slotName, std::string_view attachmentName);
    void SetAttachmentById(int slot, int attachmentName);
    // The attachment `attachmentName` gives in this slot with the current skins, or null.
    const SpriteAttachment* GetAttachment(int slot, int attachmentName) const;

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();

    // Recomputes every bone's world transform from the local poses (parents first).
    void UpdateWorldTransform();

    // The box, in skeleton space (x, y = its lower-left corner, y up), around the quads of all
    // attachments shown with a colour alpha above 0, in the current pose. Updates the world
    // transforms first, so it is right before anything was drawn. Empty rectangle when none show.
    Rect Bounds();

  private:
    std::shared_ptr<const SkeletonData> data_;
    const Skin* skin_ = nullptr;
};

}  // namespace engine
