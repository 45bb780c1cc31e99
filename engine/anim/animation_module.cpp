/*
 * Ticks registered entries in list order through plain pointers it does not own, so an entry must
 * be removed before it is destroyed. Entries may add or remove themselves or others during a tick.
 */
#include "engine/anim/animation_module.h"

#include <algorithm>

namespace engine {

AnimationModule::AnimationModule() : runtime_(&Runtime::Current()) {
    entries_.reserve(256);
    runtime_->AddModule(this, kSlot);
}

AnimationModule::~AnimationModule() {
    runtime_->RemoveModule(this);
}

AnimationModule& AnimationModule::Get() {
    return Runtime::Current().Service<AnimationModule>();
}

void AnimationModule::Add(AnimationTickable* entry) {
    if (std::find(entries_.begin(), entries_.end(), entry) == entries_.end()) entries_.push_back(entry);
}

void AnimationModule::Remove(AnimationTickable* entry) {
    auto it = std::find(entries_.begin(), entries_.end(), entry);
    if (it == entries_.end()) return;
    // Erasing now would shift later entries and make the running loop skip one, so the slot is
    // nulled and squeezed out after the tick.
    if (ticking_) {
        *it = nullptr;
        holes_ = true;
    } else {
        entries_.erase(it);
    }
}

int AnimationModule::Count() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](auto* e) { return e != nullptr; }));
}

void AnimationModule::Tick(float deltaTime) {
    ticking_ = true;
    // Entries added during the tick lie past n and wait for the next one. Indexing stays valid if
    // push_back reallocates.
    std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (AnimationTickable* e = entries_[i]) e->AnimationTick(deltaTime);
    ticking_ = false;
    if (holes_) {
        std::erase(entries_, nullptr);
        holes_ = false;
    }
}

}  // namespace engine
