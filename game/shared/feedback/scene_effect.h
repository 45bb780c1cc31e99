#pragma once

#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace minigames::shared {

// One instance per scene, like a single-instance manager: a second one, while the first is alive,
// destroys its own object and warns. An instance whose object was destroyed counts as absent.
template <typename T>
class SceneEffect : public engine::Component {
  public:
    static T* Instance() { return instance_.Get(); }
    static void SetInstance(T* t) { instance_ = engine::Ref<T>(t); }

  protected:
    void Awake() override {
        if (instance_) {
            std::string text = ToString();
            engine::Runtime::Current().Destroy(&Object());
            engine::Log::Warning("Warning: multiple " + text + " in scene!");
            return;
        }
        instance_ = engine::Ref<T>(static_cast<T*>(this));
        OnEffectAwake();
    }
    virtual void OnEffectAwake() {}

  private:
    static inline engine::Ref<T> instance_;
};

}  // namespace minigames::shared
