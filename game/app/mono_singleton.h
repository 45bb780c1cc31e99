#pragma once

#include "engine/core/object.h"

// Base of every manager. The first instance claims the class-wide Instance and runs
// OnSingletonAwake(); a later one, while the first is alive, destroys its own scene object and
// warns. Survival across scene loads comes from DDOL, not from here.
template <typename T>
class MonoSingleton : public engine::Component {
  public:
    static T* Instance() { return instance_.Get(); }

  protected:
    virtual void OnSingletonAwake() = 0;

    void Awake() override {
        if (!instance_) {
            instance_ = engine::Ref<T>(static_cast<T*>(this));
            OnSingletonAwake();
            return;
        }
        std::string text = ToString();
        engine::Runtime::Current().Destroy(&Object());
        engine::Log::Warning("Warning: multiple " + text + " in scene!");
    }

  private:
    static inline engine::Ref<T> instance_;
};

// Keeps its object (and children) alive across scene loads.
class DDOL : public engine::Component {
  protected:
    void Awake() override { engine::Runtime::Current().DontDestroyOnLoad(&Object()); }
};
