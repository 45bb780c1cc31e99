#pragma once

#include <vector>

#include "engine/core/runtime.h"

namespace engine {

// Something the animation module steps once per frame (animators, timelines).
class AnimationTickable {
  public:
    virtual ~AnimationTickable() = default;
    // One frame of `deltaTime` seconds (scaled time). Implementations skip themselves when their
    // component is disabled or its object inactive.
    virtual void AnimationTick(float deltaTime) = 0;
};

// Per-runtime list of animators and timelines, stepped in frame-module slot 1 in the order they
// registered. Entries register in Awake and leave in OnDestroy; entries added during a tick start
// with the next frame, entries removed during a tick are skipped at once.
class AnimationModule : public FrameModule {
  public:
    static constexpr int kSlot = 1;

    AnimationModule();
    ~AnimationModule() override;
    AnimationModule(const AnimationModule&) = delete;
    AnimationModule& operator=(const AnimationModule&) = delete;

    static AnimationModule& Get();

    void Add(AnimationTickable* entry);
    void Remove(AnimationTickable* entry);
    int Count() const;

    void Tick(float deltaTime) override;

  private:
    Runtime* runtime_;
    std::vector<AnimationTickable*> entries_;
    bool ticking_ = false;
    bool holes_ = false;
};

}  // namespace engine
