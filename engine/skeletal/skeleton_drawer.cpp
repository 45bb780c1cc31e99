/*
 * Walks the slots in order and emits a quad for each attachment that is visible and has a sprite.
 * Sprites are resolved on first use and remembered on the attachment itself, which belongs to the
 * shared skeleton data, so instances of the same data share the result.
 */
#include "engine/skeletal/skeleton_drawer.h"

#include "engine/core/log.h"
#include "engine/skeletal/skeleton.h"

namespace engine {

namespace {

const Sprite* ResolveSprite(const SpriteAttachment& a, const SpriteLookup& lookup,
                            const std::string& skeletonName) {
    if (!a.spriteResolved) {
        // Marked before the look-up and whatever its outcome, so a miss is remembered as null and
        // logged once, until ResetSpriteCache clears the mark.
        a.spriteResolved = true;
        a.cachedSprite = lookup ? lookup(a.sprite) : nullptr;
        if (!a.cachedSprite)
            Log::Error("skeleton \"" + skeletonName + "\": no sprite \"" + a.sprite + "\" for attachment \"" +
                       a.name + "\"");
    }
    return a.cachedSprite;
}

}  // namespace

void DrawSkeleton(const Skeleton& skeleton, const Affine2D& toTarget, Color tint, const SpriteLookup& lookup,
                  DrawList& out, ClipMode clip, Rect clipRect) {
    const Color base = tint * skeleton.color;
    for (const Slot& slot : skeleton.slots) {
        const SpriteAttachment* a = slot.attachment;
        if (!a) continue;
        Color color = base * slot.color * a->color;
        // Tested before the sprite is resolved, so an invisible attachment causes no look-up and
        // no error.
        if (color.a <= 0.0f) continue;
        const Sprite* sprite = ResolveSprite(*a, lookup, skeleton.Data().name);
        if (!sprite) continue;
        const Affine2D m = toTarget * skeleton.bones[static_cast<std::size_t>(slot.data->bone)].world;
        Vec2 corners[4];
        for (int i = 0; i < 4; ++i) corners[i] = m.Apply(a->corners[i]);
        AddSpriteQuads(out, *sprite, corners, color.Clamped(), clip, clipRect);
    }
}

}  // namespace engine
