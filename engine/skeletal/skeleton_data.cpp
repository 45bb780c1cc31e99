/*
 * Answers look-ups in the shared skeleton data by scanning its lists from the front, so the first
 * match wins. The Find functions for skins, animations, slots and bones log a miss, while the Has
 * functions and FindAttachmentName stay quiet. Attachment names are interned: an id is a position
 * in attachmentNames, and slots and skins use ids instead of strings.
 */
#include "engine/skeletal/skeleton_data.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

SkeletonData::SkeletonData() {
    // Made before anything is read, so DefaultSkin can rely on skins[0] even if the file has no
    // skins.
    skins.push_back(std::make_unique<Skin>("default"));
}

const Skin* SkeletonData::FindSkin(std::string_view skinName) const {
    for (const auto& s : skins)
        if (s->Name() == skinName) return s.get();
    Log::Error("skeleton \"" + name + "\": no skin \"" + std::string(skinName) + "\"");
    return nullptr;
}

const Animation* SkeletonData::FindAnimation(std::string_view animationName) const {
    for (const auto& a : animations)
        if (a->name == animationName) return a.get();
    Log::Error("skeleton \"" + name + "\": no animation \"" + std::string(animationName) + "\"");
    return nullptr;
}

const SlotData* SkeletonData::FindSlot(std::string_view slotName) const {
    for (const SlotData& s : slots)
        if (s.name == slotName) return &s;
    Log::Error("skeleton \"" + name + "\": no slot \"" + std::string(slotName) + "\"");
    return nullptr;
}

const BoneData* SkeletonData::FindBone(std::string_view boneName) const {
    for (const BoneData& b : bones)
        if (b.name == boneName) return &b;
    Log::Error("skeleton \"" + name + "\": no bone \"" + std::string(boneName) + "\"");
    return nullptr;
}

bool SkeletonData::HasSkin(std::string_view skinName) const {
    for (const auto& s : skins)
        if (s->Name() == skinName) return true;
    return false;
}

bool SkeletonData::HasAnimation(std::string_view animationName) const {
    for (const auto& a : animations)
        if (a->name == animationName) return true;
    return false;
}

int SkeletonData::FindAttachmentName(std::string_view attachmentName) const {
    for (std::size_t i = 0; i < attachmentNames.size(); ++i)
        if (attachmentNames[i] == attachmentName) return static_cast<int>(i);
    return -1;
}

int SkeletonData::AddAttachmentName(std::string_view attachmentName) {
    int id = FindAttachmentName(attachmentName);
    // A known name gives its old id. New names go at the end, so ids handed out earlier stay
    // valid.
    if (id >= 0) return id;
    attachmentNames.emplace_back(attachmentName);
    return static_cast<int>(attachmentNames.size()) - 1;
}

float SkeletonData::GetMix(const Animation* from, const Animation* to) const {
    if (!from) return 0.0f;
    // Pairs have a direction: an entry from A to B says nothing about B to A, which then gets
    // defaultMix.
    for (const MixData& m : mixes)
        if (m.from == from && m.to == to) return m.duration;
    return defaultMix;
}

// Both fields are cleared, as the drawer looks a sprite up again only when spriteResolved is
// false.
void SkeletonData::ResetSpriteCache() const {
    for (const SpriteAttachment& a : attachments) {
        a.cachedSprite = nullptr;
        a.spriteResolved = false;
    }
}

}  // namespace engine
