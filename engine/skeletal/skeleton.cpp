/*
 * Keeps one instance's live pose: it resets bones and slots to their set-up values, resolves
 * attachment names through the skins and turns local bone poses into world transforms. Bones and
 * slots point into the shared data, which data_ keeps alive. A slot holds both a name id and the
 * attachment that id resolves to, and the setters here keep the two in step. Changes to a local
 * pose reach `world` through UpdateWorldTransform, which the constructor and Bounds call
 * themselves.
 */
#include "engine/skeletal/skeleton.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/log.h"

namespace engine {

void Bone::SetToSetupPose() {
    x = data->x;
    y = data->y;
    rotation = data->rotation;
    scaleX = data->scaleX;
    scaleY = data->scaleY;
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    bones.resize(data_->bones.size());
    for (std::size_t i = 0; i < bones.size(); ++i) bones[i].data = &data_->bones[i];
    slots.resize(data_->slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) slots[i].data = &data_->slots[i];
    // Needs the data pointers set above, as the set-up values are read through them.
    SetToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
    for (Bone& b : bones)
        if (b.data->name == name) return &b;
    Log::Error("skeleton \"" + data_->name + "\": no bone \"" + std::string(name) + "\"");
    return nullptr;
}

Slot* Skeleton::FindSlot(std::string_view name) {
    for (Slot& s : slots)
        if (s.data->name == name) return &s;
    Log::Error("skeleton \"" + data_->name + "\": no slot \"" + std::string(name) + "\"");
    return nullptr;
}

// A slot whose name neither skin knows gets a null attachment but keeps its id, so a later skin
// can show it again.
void Skeleton::SetSkin(const Skin* skin) {
    skin_ = skin;
    for (std::size_t i = 0; i < slots.size(); ++i)
        slots[i].attachment = GetAttachment(static_cast<int>(i), slots[i].attachmentName);
}

bool Skeleton::SetSkin(std::string_view skinName) {
    const Skin* skin = data_->FindSkin(skinName);
    if (!skin) return false;
    SetSkin(skin);
    return true;
}

bool Skeleton::SetAttachment(std::string_view slotName, std::string_view attachmentName) {
    const SlotData* slot = data_->FindSlot(slotName);
    if (!slot) return false;
    if (attachmentName.empty()) {
        SetAttachmentById(slot->index, -1);
        return true;
    }
    int id = data_->FindAttachmentName(attachmentName);
    // A known name is not enough: it must also resolve for this slot. On failure the slot keeps
    // what it showed.
    if (id < 0 || !GetAttachment(slot->index, id)) {
        Log::Error("skeleton \"" + data_->name + "\": no attachment \"" + std::string(attachmentName) +
                   "\" for slot \"" + slot->name + "\"");
        return false;
    }
    SetAttachmentById(slot->index, id);
    return true;
}

void Skeleton::SetAttachmentById(int slot, int attachmentName) {
    Slot& s = slots[static_cast<std::size_t>(slot)];
    // Nothing to do if the name is unchanged and resolved, or stays "none". An id with a null
    // attachment is looked up again.
    if (s.attachmentName == attachmentName && (s.attachment || attachmentName < 0)) return;
    s.attachmentName = attachmentName;
    s.attachment = GetAttachment(slot, attachmentName);
}

const SpriteAttachment* Skeleton::GetAttachment(int slot, int attachmentName) const {
    if (attachmentName < 0) return nullptr;
    // The fallback works per slot and name, so a skin need only hold the pieces it changes.
    if (skin_) {
        if (const SpriteAttachment* a = skin_->GetAttachment(slot, attachmentName)) return a;
    }
    return data_->DefaultSkin()->GetAttachment(slot, attachmentName);
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& b : bones) b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Slot& s = slots[i];
        s.color = s.data->color;
        s.attachmentName = s.data->attachment;
        s.attachment = GetAttachment(static_cast<int>(i), s.attachmentName);
    }
}

void Skeleton::UpdateWorldTransform() {
    const Affine2D root = Affine2D::TRS({x, y}, 0.0f, {scaleX, scaleY});
    // One pass is enough: a parent has a lower index, so its `world` is already new when the child
    // reads it. With x = 100 and scaleX = 2, a root bone at x = 10 lands at 120.
    for (Bone& b : bones) {
        Affine2D local = Affine2D::TRS({b.x, b.y}, b.rotation, {b.scaleX, b.scaleY});
        int parent = b.data->parent;
        b.world = (parent >= 0 ? bones[static_cast<std::size_t>(parent)].world : root) * local;
    }
}

Rect Skeleton::Bounds() {
    UpdateWorldTransform();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    float minX = kInf, minY = kInf, maxX = -kInf, maxY = -kInf;
    for (const Slot& s : slots) {
        const SpriteAttachment* a = s.attachment;
        // Same alpha product as in DrawSkeleton, without the tint.
        if (!a || color.a * s.color.a * a->color.a <= 0.0f) continue;
        const Affine2D& world = bones[static_cast<std::size_t>(s.data->bone)].world;
        for (const Vec2& corner : a->corners) {
            Vec2 p = world.Apply(corner);
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    }
    // No corner was counted, so the infinities still stand and min exceeds max.
    if (minX > maxX) return {};
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
