#pragma once

#include <memory>

namespace engine {

// Shared liveness flag of an object or component. It turns false the moment its owner is destroyed,
// even though the memory is only freed at the end of the frame.
using Liveness = std::shared_ptr<bool>;

// A handle to a scene object or component that tests false once its target is destroyed.
// Store these between calls; plain pointers are only for use inside one call.
template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            target_ = target;
            alive_ = target->LivenessFlag();
        }
    }
    template <typename U>
    Ref(const Ref<U>& other) : target_(other.Raw()), alive_(other.Flag()) {}

    T* Get() const { return Alive() ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Alive(); }
    bool Alive() const { return alive_ && *alive_; }
    void Reset() {
        target_ = nullptr;
        alive_.reset();
    }

    // The same target, alive or not (for identity comparisons).
    T* Raw() const { return target_; }
    const Liveness& Flag() const { return alive_; }

    template <typename U>
    bool operator==(const Ref<U>& o) const {
        return Get() == o.Get();
    }
    bool operator==(const T* p) const { return Get() == p; }

  private:
    T* target_ = nullptr;
    Liveness alive_;
};

}  // namespace engine
