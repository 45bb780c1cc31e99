#pragma once

#include <vector>

#include "engine/core/runtime.h"

namespace engine {

class ParticleEmitter;

// Per-runtime list of particle emitters, simulated in frame-module slot 2 in the order they
// registered (emitters register in Awake and leave in OnDestroy). Emitters added during a tick
// start with the next frame; emitters removed during a tick are skipped at once.
class ParticleModule : public FrameModule {
  public:
    static constexpr int kSlot = 2;

    ParticleModule();
    ~ParticleModule() override;
    ParticleModule(const ParticleModule&) = delete;
    ParticleModule& operator=(const ParticleModule&) = delete;

    static ParticleModule& Get();

    void Add(ParticleEmitter* emitter);
    void Remove(ParticleEmitter* emitter);
    int Count() const;

    void Tick(float deltaTime) override;

  private:
    Runtime* runtime_;
    std::vector<ParticleEmitter*> emitters_;
    bool ticking_ = false;
    bool holes_ = false;
};

}  // namespace engine
