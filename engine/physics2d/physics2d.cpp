/*
 * Runs point and ray queries by a linear walk over the registered colliders, skipping those that
 * are not active and enabled. Each remaining collider answers for its own shape, and RankOf and
 * Above then settle which of several candidates wins. Ray casts put distance first and use the
 * rank only for exact ties. Ranks are built afresh from the object hierarchy, so sorting and depth
 * changes take effect at the next query.
 */
#include "engine/physics2d/physics2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

struct Rank {
    bool hasRenderer = false;
    int sortingOrder = 0;
    float z = 0.0f;
    std::uint64_t serial = 0;
};

Rank RankOf(const Collider2D* c) {
    Rank r;
    r.serial = c->CreationSerial();
    for (const SceneObject* o = &c->Object(); o; o = o->Parent()) {
        if (const Renderer* renderer = o->GetComponent<Renderer>()) {
            r.hasRenderer = true;
            r.sortingOrder = renderer->sortingOrder;
            r.z = o->transform.Position().z;
            return r;
        }
    }
    // No renderer was found, so sortingOrder stays 0. Above compares hasRenderer first, so this 0
    // is never weighed against a real order.
    r.z = c->Object().transform.Position().z;
    return r;
}

// Each criterion counts only when those before it are equal: order 5 at z 10 beats order 3 at z 0.
bool Above(const Rank& a, const Rank& b) {
    if (a.hasRenderer != b.hasRenderer) return a.hasRenderer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.z != b.z) return a.z < b.z;
    return a.serial > b.serial;
}

bool Hittable(const Collider2D* c) {
    return c->IsActiveAndEnabled();
}

}  // namespace

SceneObject* RaycastHit2D::Object() const {
    return collider ? &collider->Object() : nullptr;
}

Physics2D& Physics2D::Get() {
    return Runtime::Current().Service<Physics2D>();
}

void Physics2D::Register(Collider2D* collider) {
    if (std::find(colliders_.begin(), colliders_.end(), collider) == colliders_.end())
        colliders_.push_back(collider);
}

void Physics2D::Unregister(Collider2D* collider) {
    std::erase(colliders_, collider);
}

bool Physics2D::DrawnAbove(const Collider2D* a, const Collider2D* b) {
    return Above(RankOf(a), RankOf(b));
}

Collider2D* Physics2D::OverlapPoint(Vec2 p) {
    Collider2D* best = nullptr;
    // Its default values are never compared, since the first match is taken while best is still
    // null.
    Rank bestRank;
    for (Collider2D* c : Get().colliders_) {
        if (!Hittable(c) || !c->OverlapPoint(p)) continue;
        Rank r = RankOf(c);
        if (!best || Above(r, bestRank)) {
            best = c;
            bestRank = r;
        }
    }
    return best;
}

int Physics2D::OverlapPointAll(Vec2 p, std::vector<Collider2D*>& results) {
    results.clear();
    for (Collider2D* c : Get().colliders_)
        if (Hittable(c) && c->OverlapPoint(p)) results.push_back(c);
    std::stable_sort(results.begin(), results.end(),
                     [](const Collider2D* a, const Collider2D* b) { return Above(RankOf(a), RankOf(b)); });
    return static_cast<int>(results.size());
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance) {
    RaycastHit2D hit;
    float len = direction.Length();
    // Written as a negation so that a NaN length also lands here, along with zero and infinity.
    // The hit distance keeps its default of 0.
    if (!(len > 0.0f) || !std::isfinite(len)) {
        if (Collider2D* c = OverlapPoint(origin)) {
            hit.collider = c;
            hit.point = origin;
        }
        return hit;
    }
    Vec2 dir = direction / len;
    // A negative or NaN distance becomes 0, leaving only shapes that touch the origin; infinity
    // passes through.
    float maxDistance = std::isnan(distance) ? 0.0f : std::max(distance, 0.0f);
    Rank bestRank;
    for (Collider2D* c : Get().colliders_) {
        float d = 0.0f;
        if (!Hittable(c) || !c->IntersectRay(origin, dir, maxDistance, d)) continue;
        // Dropping farther hits here spares them the walk up the parents in RankOf.
        if (hit.collider && d > hit.distance) continue;
        Rank r = RankOf(c);
        if (!hit.collider || d < hit.distance || Above(r, bestRank)) {
            hit.collider = c;
            hit.distance = d;
            bestRank = r;
        }
    }
    if (hit.collider) hit.point = origin + dir * hit.distance;
    return hit;
}

}  // namespace engine
