/*
 * Holds raw emitter pointers and steps them in list order, tolerating changes to the list during
 * the walk. A removal in mid-tick blanks its slot so the other indices stay put. Tick squeezes the
 * blanks out once the loop is over.
 */
#include "engine/particles/particle_module.h"

#include <algorithm>

#include "engine/particles/particle_emitter.h"

namespace engine {

ParticleModule::ParticleModule() : runtime_(&Runtime::Current()) {
    emitters_.reserve(64);
    runtime_->AddModule(this, kSlot);
}

ParticleModule::~ParticleModule() {
    runtime_->RemoveModule(this);
}

ParticleModule& ParticleModule::Get() {
    return Runtime::Current().Service<ParticleModule>();
}

void ParticleModule::Add(ParticleEmitter* emitter) {
    if (std::find(emitters_.begin(), emitters_.end(), emitter) == emitters_.end())
        emitters_.push_back(emitter);
}

void ParticleModule::Remove(ParticleEmitter* emitter) {
    auto it = std::find(emitters_.begin(), emitters_.end(), emitter);
    if (it == emitters_.end()) return;
    if (ticking_) {
        *it = nullptr;
        holes_ = true;
    } else {
        emitters_.erase(it);
    }
}

int ParticleModule::Count() const {
    return static_cast<int>(
        std::count_if(emitters_.begin(), emitters_.end(), [](auto* e) { return e != nullptr; }));
}

void ParticleModule::Tick(float deltaTime) {
    ticking_ = true;
    // Taking the size first leaves out emitters that Simulate appends, and indexing stays valid if
    // such an append reallocates the vector.
    std::size_t n = emitters_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (ParticleEmitter* e = emitters_[i])
            if (e->IsActiveAndEnabled()) e->Simulate(deltaTime);
    ticking_ = false;
    if (holes_) {
        std::erase(emitters_, nullptr);
        holes_ = false;
    }
}

}  // namespace engine
