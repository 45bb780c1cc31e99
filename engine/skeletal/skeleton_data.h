#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/skeletal/animation.h"
#include "engine/skeletal/skin.h"
#include "engine/skeletal/sprite_attachment.h"

namespace engine {

struct BoneData {
    std::string name;
    int index = -1;
    int parent = -1;  // always a bone listed earlier; -1 for a root
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;  // degrees, anticlockwise (skeleton space has y up)
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

struct SlotData {
    std::string name;
    int index = -1;  // also the draw order: lower draws first
    int bone = -1;
    int attachment = -1;  // set-up attachment name id, -1 = none
    Color color = Color::White();
};

// A crossfade time between two animations, overriding the data's default mix.
struct MixData {
    const Animation* from = nullptr;
    const Animation* to = nullptr;
    float duration = 0.0f;
};

// Everything one skeleton file holds. Loaded once and shared by every instance of it.
class SkeletonData {
  public:
    SkeletonData();
    SkeletonData(const SkeletonData&) = delete;
    SkeletonData& operator=(const SkeletonData&) = delete;

    std::string name;
    float unitsPerWorldUnit = 100.0f;  // skeleton units in one world unit (a hint for the owner)
    float defaultMix = 0.0f;           // crossfade seconds when no pair is given
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<std::string> attachmentNames;  // interned: ids index this
    std::deque<SpriteAttachment> attachments;  // owned; skins point into it
    std::vector<std::unique_ptr<Skin>> skins;  // skins[0] is "default"
    std::vector<std::unique_ptr<Animation>> animations;
    std::vector<MixData> mixes;

    const Skin* DefaultSkin() const { return skins.front().get(); }
    // Look-ups by name. An unknown name logs an error naming it and gives null (or -1).
    const Skin* FindSkin(std::string_view skinName) const;
    const Animation* FindAnimation(std::string_view animationName) const;
    const SlotData* FindSlot(std::string_view slotName) const;
    const BoneData* FindBone(std::string_view boneName) const;
    // Quiet look-ups, for optional names.
    bool HasSkin(std::string_view skinName) const;
    bool HasAnimation(std::string_view animationName) const;
    int FindAttachmentName(std::string_view attachmentName) const;  // -1 when unknown
    // Interns a name, giving its id.
    int AddAttachmentName(std::string_view attachmentName);

    // Crossfade seconds from one animation to another (null = nothing was playing: no mix).
    float GetMix(const Animation* from, const Animation* to) const;

    // Forgets the sprite pointers the attachments remember (after the sprite library changed).
    void ResetSpriteCache() const;

    // Reads a skeleton file. Null (with an error logged naming the file and the fault) on failure.
    static std::shared_ptr<SkeletonData> Load(const std::string& path);
    static std::shared_ptr<SkeletonData> Parse(std::string_view json, std::string_view sourceName);
};

}  // namespace engine
