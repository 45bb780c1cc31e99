/*
 * Ties a component to its owner object and to the current Runtime. Switching it on or off stores a
 * flag and, on a live and active object, hands over to the runtime, which runs the hooks.
 * Sequences go to the runtime's scheduler with this component as their host.
 */
#include "engine/core/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <typeinfo>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace engine {

Component::Component() : alive_(std::make_shared<bool>(true)) {}
Component::~Component() {
    *alive_ = false;
}

Transform& Component::GetTransform() const {
    return owner_->transform;
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // While the object is being built or is inactive only the flag changes; Awaken reads it later.
    if (!owner_ || !owner_->live_ || !owner_->ActiveInHierarchy() || !Alive()) return;
    if (on)
        Runtime::Current().OnComponentEnabled(this);
    else
        Runtime::Current().OnComponentDisabled(this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && Alive() && owner_ && owner_->ActiveInHierarchy();
}

std::string Component::QualifiedTypeName() const {
    int status = 0;
    const char* mangled = typeid(*this).name();
    // __cxa_demangle returns memory from malloc, so the deleter is std::free; if it fails, the
    // mangled name is returned.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

std::string Component::TypeName() const {
    std::string q = QualifiedTypeName();
    // For "A::B" rfind gives 1, and substr(3) leaves "B".
    size_t colon = q.rfind("::");
    return colon == std::string::npos ? q : q.substr(colon + 2);
}

std::string Component::ToString() const {
    return owner_->Name() + " (" + TypeName() + ")";
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    return Runtime::Current().Sequences().Start(this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle& handle) {
    if (handle) Runtime::Current().Sequences().Stop(handle);
    handle.Reset();
}

void Component::StopAllSequences() {
    if (sequenceCount_ > 0) Runtime::Current().Sequences().StopAll(this);
}

void Component::Describe(nlohmann::json&) const {}

}  // namespace engine
