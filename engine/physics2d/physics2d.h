#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Collider2D;
class SceneObject;

// The answer of a 2D ray cast: tests true when something was hit.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;             // where the ray enters the collider (the origin when it starts inside)
    float distance = 0.0f;  // along the ray from its origin

    explicit operator bool() const { return collider != nullptr; }
    SceneObject* Object() const;
};

// The registry of one runtime's 2D colliders and the queries on them. Colliders register in their
// Awake and leave in their OnDestroy. Queries consider only colliders that are enabled on active
// objects, and read the current transforms.
//
// When several colliders contain the point (or are met at the same distance), the one drawn on top
// wins: ranking by the renderer on the collider's object or, failing that, on its nearest ancestor,
//   1. colliders with such a renderer above those without,
//   2. the higher sorting order,
//   3. the smaller world z of the renderer's object (the collider's own object without renderer),
//   4. the later-created collider.
class Physics2D {
  public:
    static Physics2D& Get();

    // The first collider along the ray from origin over `distance` (unlimited by default). A start
    // inside a collider is a hit at distance 0. A direction of (0, 0) makes it a point query: the
    // top collider containing origin.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction,
                                float distance = std::numeric_limits<float>::infinity());
    // The top collider containing p, or null.
    static Collider2D* OverlapPoint(Vec2 p);
    // Every collider containing p, top first; returns their count. `results` is cleared first.
    static int OverlapPointAll(Vec2 p, std::vector<Collider2D*>& results);
    // True when a ranks above b by the rule above.
    static bool DrawnAbove(const Collider2D* a, const Collider2D* b);

    void Register(Collider2D* collider);
    void Unregister(Collider2D* collider);
    const std::vector<Collider2D*>& Colliders() const { return colliders_; }

  private:
    std::vector<Collider2D*> colliders_;
};

}  // namespace engine
