/*
 * Numbers colliders as they are constructed and ties their presence in the Physics2D registry to
 * Awake and OnDestroy.
 */
#include "engine/physics2d/collider2d.h"

#include <nlohmann/json.hpp>

#include "engine/physics2d/physics2d.h"

namespace engine {
namespace {
std::uint64_t gColliderSerial = 0;
}  // namespace

// Serials start at 1 and follow construction, not registration.
Collider2D::Collider2D() : creationSerial_(++gColliderSerial) {}

void Collider2D::Awake() {
    Physics2D::Get().Register(this);
}

void Collider2D::OnDestroy() {
    Physics2D::Get().Unregister(this);
}

void Collider2D::Describe(nlohmann::json& f) const {
    f["offset"] = {offset.x, offset.y};
    f["isTrigger"] = isTrigger;
}

}  // namespace engine
