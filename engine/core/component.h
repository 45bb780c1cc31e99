#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace engine {

class SceneObject;
class Transform;

// Base of every behaviour, renderer and collider. Lifecycle hooks:
//   Awake      once, when the object is first active in the hierarchy (inside scene load,
//              Instantiate or AddComponent), even when the component is disabled;
//   OnEnable   every time it becomes enabled on an active object, inside the call that did it;
//   Start      once, before its first Update, after every Awake of the same load;
//   Update     each frame while enabled on an active object;
//   OnDisable  when it stops being enabled on an active object, also before OnDestroy;
//   OnDestroy  once, when destroyed explicitly or with its scene.
class Component {
  public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& Object() const { return *owner_; }
    Transform& GetTransform() const;
    template <typename T>
    T* GetComponent() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool IsActiveAndEnabled() const;
    bool Alive() const { return *alive_; }
    const Liveness& LivenessFlag() const { return alive_; }

    // The text form: the object's name and the type name, e.g. "Audio (AudioManager)".
    std::string ToString() const;
    // Type name without namespaces, e.g. "AudioManager".
    std::string TypeName() const;
    // Fully qualified type name, e.g. "Minigames::Shared::VfxBrightStars".
    std::string QualifiedTypeName() const;

    // Timed sequences hosted by this component. They run to their first wait at once and end for
    // good when the host's object is deactivated or destroyed.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle& handle);
    void StopAllSequences();

    // Fields shown in the driver's dump; components add what they want to expose.
    virtual void Describe(nlohmann::json& fields) const;

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    friend class SceneObject;
    friend class Runtime;
    friend class SequenceScheduler;

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool startQueued_ = false;
    int sequenceCount_ = 0;
    Liveness alive_;
};

}  // namespace engine
