#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// Base of the 2D colliders: a shape in the object's local space (offset by `offset`), placed in the
// world through the object's transform, so rotation and scale apply. Colliders only answer queries;
// nothing is simulated. The component's enabled flag switches it on and off: disabled colliders and
// colliders of inactive objects are never hit by Physics2D queries (their own shape functions still
// answer). Triggers are hit like any other collider. A shape without area (zero size, radius or
// scale) encloses nothing and is never hit. Shapes are computed when asked, so they follow
// transform changes made earlier in the same frame.
class Collider2D : public Component {
  public:
    Collider2D();

    Vec2 offset;
    bool isTrigger = false;

    // World axis-aligned box around the shape; z is the object's world z, with no depth.
    virtual engine::Bounds Bounds() const = 0;
    // Closest point of the shape to p: p itself when p is inside or on the edge.
    virtual Vec2 ClosestPoint(Vec2 p) const = 0;
    virtual bool OverlapPoint(Vec2 p) const = 0;
    // Distance along the unit `direction` from origin to the shape within maxDistance: 0 when the
    // origin is inside. False when the ray misses.
    virtual bool IntersectRay(Vec2 origin, Vec2 direction, float maxDistance, float& distance) const = 0;

    // Order of creation among colliders (later is larger); breaks ties between overlapping ones.
    std::uint64_t CreationSerial() const { return creationSerial_; }

    void Describe(nlohmann::json& fields) const override;

  protected:
    // Registration with Physics2D; final so that every collider kind registers.
    void Awake() final;
    void OnDestroy() final;

  private:
    std::uint64_t creationSerial_;
};

}  // namespace engine
