/*
 * Keeps attachments in a flat list that is searched linearly. A (slot, name) pair occurs at most
 * once because every insertion, including the copies made by AddSkin, goes through SetAttachment.
 */
#include "engine/skeletal/skin.h"

namespace engine {

void Skin::SetAttachment(int slot, int name, const SpriteAttachment* attachment) {
    for (Entry& e : entries_) {
        if (e.slot == slot && e.name == name) {
            e.attachment = attachment;
            return;
        }
    }
    entries_.push_back({slot, name, attachment});
}

const SpriteAttachment* Skin::GetAttachment(int slot, int name) const {
    for (const Entry& e : entries_)
        if (e.slot == slot && e.name == name) return e.attachment;
    return nullptr;
}

void Skin::AddSkin(const Skin& other) {
    // Adding a skin to itself would change nothing.
    if (&other == this) return;
    for (const Entry& e : other.entries_) SetAttachment(e.slot, e.name, e.attachment);
}

void Skin::AddSkin(const Skin* other) {
    if (other) AddSkin(*other);
}

}  // namespace engine
