/*
 * Box, circle and polygon colliders are placed on objects with moved, turned, scaled and nested
 * transforms, and their bounds, closest points and hits are compared with values worked out by
 * hand. Queries go through the static Physics2D functions, which find the enabled colliders on
 * active objects and, where several overlap, order them by what is drawn on top. No test runs a
 * frame, so changes to transforms, activation and existence must show in the very next query.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/circle_collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics2d/polygon_collider2d.h"
#include "engine/render/sprite_renderer.h"

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::Physics2D;
using engine::PolygonCollider2D;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

namespace {

class Physics2DTest : public ::testing::Test {
  protected:
    void SetUp() override {
        rt.RegisterScene("S", [](engine::Scene&) {});
        rt.LoadSceneNow("S");
    }
    // Position, rotation and scale are local, so under a parent they combine with the parent's.
    SceneObject* Make(const char* name, Vec3 pos, float rotation = 0.0f, Vec3 scale = Vec3::One(),
                      SceneObject* parent = nullptr) {
        SceneObject* o = rt.CreateObject(name, parent);
        o->transform.SetLocalPosition(pos);
        o->transform.SetLocalRotation(rotation);
        o->transform.SetLocalScale(scale);
        return o;
    }
    BoxCollider2D* Box(SceneObject* o, Vec2 size, Vec2 offset = {}) {
        auto* b = o->AddComponent<BoxCollider2D>();
        b->size = size;
        b->offset = offset;
        return b;
    }

    engine::Runtime rt;
};

void ExpectNear(Vec2 a, Vec2 b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

// Adds nothing to the box; it exists to show that a collider of a derived type is found by queries
// as well.
struct MarkedBox : BoxCollider2D {};

}  // namespace

TEST_F(Physics2DTest, BoundsFollowRotationScaleOffsetAndParents) {
    SceneObject* parent = Make("Parent", {10, 0, 2}, 0, {3, 3, 1});
    // Case A: the offset (1, 0) scales to (2, 0) and turns to (0, 2), so the centre is (5, 7); the
    // size (2, 1) becomes 4 by 1, on its side after 90 degrees. Case C: x is 10 + 3 * 1 = 13, and
    // the y scale of 3 * -2 gives a half height of 3, since extents stay positive. Case D: a
    // circle stays round under uneven scale and takes the larger axis, 3 * 0.5 = 1.5.
    struct Case {
        Collider2D* collider;
        Vec2 center;
        Vec2 extents;
    } cases[] = {
        {Box(Make("A", {5, 5, 0}, 90, {2, 1, 1}), {2, 1}, {1, 0}), {5, 7}, {0.5f, 2}},
        {Box(Make("B", {0, 0, 0}, 45), {2, 2}), {0, 0}, {std::sqrt(2.0f), std::sqrt(2.0f)}},
        {Box(Make("C", {1, 0, 0}, 0, {1, -2, 1}, parent), {1, 1}), {13, 0}, {1.5f, 3}},
        {Make("D", {0, 0, 0}, 30, {2, 3, 1})->AddComponent<CircleCollider2D>(), {0, 0}, {1.5f, 1.5f}},
    };
    auto* poly = Make("E", {1, 1, 0}, 180)->AddComponent<PolygonCollider2D>();
    // Half a turn about (1, 1) sends these points to (1, 1), (-1, 1) and (1, 0), which gives the
    // corners expected below.
    poly->points = {{0, 0}, {2, 0}, {0, 1}};
    for (const auto& c : cases) {
        engine::Bounds b = c.collider->Bounds();
        ExpectNear(b.center.XY(), c.center);
        ExpectNear(b.extents.XY(), c.extents);
    }
    engine::Bounds pb = poly->Bounds();
    ExpectNear(pb.Min().XY(), {-1, 0});
    ExpectNear(pb.Max().XY(), {1, 1});
    // The depth comes from the transforms: 2 from the parent plus 0.
    EXPECT_EQ(cases[2].collider->Bounds().center.z, 2.0f);
}

TEST_F(Physics2DTest, ClosestPointIsThePointInsideAndOnTheExactShapeOutside) {
    BoxCollider2D* diamond = Box(Make("Diamond", {0, 0, 0}, 45), {2, 2});
    auto* circle = Make("Circle", {10, 0, 0}, 0, {2, 2, 1})->AddComponent<CircleCollider2D>();
    auto* ell = Make("L", {20, 0, 0})->AddComponent<PolygonCollider2D>();
    // The point (22, 2) tested below lies in the notch of the L. A convex hull of these points
    // would contain it, so the case fails if the concave shape is not respected. It is 1 away from
    // both inner edges, and the expected answer is on the one listed first.
    ell->points = {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}};  // concave
    // The diamond's corners are this far from its centre, and its upper right edge is the line x +
    // y = r2, whose nearest point to (1, 1) is its middle.
    float r2 = std::sqrt(2.0f);
    struct Case {
        Collider2D* collider;
        Vec2 p;
        Vec2 closest;
    } cases[] = {
        {diamond, {0.3f, 0.2f}, {0.3f, 0.2f}},
        {diamond, {3, 0}, {r2, 0}},
        {diamond, {1, 1}, {r2 / 2, r2 / 2}},
        {circle, {10.5f, 0.5f}, {10.5f, 0.5f}},
        {circle, {15, 0}, {11, 0}},
        {ell, {20.5f, 3}, {20.5f, 3}},
        {ell, {23, 3}, {23, 1}},
        {ell, {22, 2}, {22, 1}},
    };
    for (const auto& c : cases) {
        ExpectNear(c.collider->ClosestPoint(c.p), c.closest);
        // The closest point equals the query just when the query is inside, so the same table
        // gives the expected overlap.
        EXPECT_EQ(c.collider->OverlapPoint(c.p), c.p == c.closest) << c.p.x << ", " << c.p.y;
    }
    // Exactly the point when inside, even for values that do not round-trip through the transform.
    Vec2 inside{0.123456789f, -0.3456789f};
    EXPECT_EQ(diamond->ClosestPoint(inside), inside);
}

TEST_F(Physics2DTest, RaycastIsAPointQueryWithoutDirectionAndFindsTheFirstColliderAlongOne) {
    BoxCollider2D* box = Box(Make("Box", {0, 0, 0}), {2, 2});
    auto* circle = Make("Circle", {5, 0, 0})->AddComponent<CircleCollider2D>();
    circle->radius = 1.0f;
    auto* tri = Make("Tri", {10, 0, 0})->AddComponent<PolygonCollider2D>();
    tri->points = {{-1, -1}, {1, 0}, {-1, 1}};

    // Distances are in world units whatever the length of dir: from x -10 with direction (2, 0)
    // the box's left side at -1 is 9 away, not 4.5. hitDistance is not looked at in the cases
    // without a collider.
    struct Case {
        Vec2 origin;
        Vec2 dir;
        float distance;
        Collider2D* collider;
        float hitDistance;
    } cases[] = {
        {{0.5f, 0.5f}, {0, 0}, INFINITY, box, 0},     // inside, no direction
        {{3, 0}, {0, 0}, INFINITY, nullptr, 0},       // between colliders, no direction
        {{-10, 0}, {2, 0}, INFINITY, box, 9},         // first along the ray
        {{2.5f, 0}, {1, 0}, INFINITY, circle, 1.5f},  // circle ahead, box behind
        {{2.5f, 0}, {1, 0}, 1.0f, nullptr, 0},        // too short
        {{7, 0}, {1, 0}, INFINITY, tri, 2},           // polygon edge
        {{5.2f, 0}, {-1, 0}, INFINITY, circle, 0},    // starts inside, with a direction
        {{5, 3}, {0, 1}, INFINITY, nullptr, 0},       // heading away
        {{5, 3}, {0, -1}, INFINITY, circle, 2},       // heading towards
    };
    for (const auto& c : cases) {
        engine::RaycastHit2D hit = Physics2D::Raycast(c.origin, c.dir, c.distance);
        EXPECT_EQ(hit.collider, c.collider) << c.origin.x << ", " << c.origin.y;
        EXPECT_EQ(static_cast<bool>(hit), c.collider != nullptr);
        if (!hit) continue;
        EXPECT_NEAR(hit.distance, c.hitDistance, 1e-4);
        // Without a direction the unit vector stays zero, so the expected hit point is the origin
        // itself and nothing is divided by 0.
        Vec2 unit = c.dir.Length() > 0 ? c.dir / c.dir.Length() : Vec2{};
        ExpectNear(hit.point, c.origin + unit * c.hitDistance, 1e-4f);
        EXPECT_EQ(hit.Object(), &hit.collider->Object());
    }
    // A transform changed earlier in the frame is seen at once.
    box->Object().transform.SetPosition({0, 20, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 20.5f}), box);
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}), nullptr);
}

TEST_F(Physics2DTest, OverlapRulePicksTheColliderDrawnOnTop) {
    // Four boxes over the origin: no renderer, renderer order 1, a child whose parent's renderer has
    // order 2, and another order-2 renderer nearer the viewer.
    Box(Make("Bare", {0, 0, -5}), {4, 4});
    SceneObject* low = Make("Low", {0, 0, 0});
    low->AddComponent<engine::SpriteRenderer>()->sortingOrder = 1;
    BoxCollider2D* lowBox = Box(low, {4, 4});
    SceneObject* high = Make("High", {0, 0, 1});
    high->AddComponent<engine::SpriteRenderer>()->sortingOrder = 2;
    // This object has no renderer of its own, so it is ranked by the one on its parent.
    BoxCollider2D* childBox = Box(Make("Child", {0, 0, -3}, 0, Vec3::One(), high), {4, 4});
    std::vector<Collider2D*> all;
    // The result lists the topmost collider first.
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}, all), 3);
    EXPECT_EQ(all[0], childBox);
    EXPECT_EQ(all[1], lowBox);

    // The child lies at depth 1 - 3 = -2, in front of this object, but it is ranked by its
    // parent's renderer at depth 1, so the 0.5 here wins.
    SceneObject* nearer = Make("Nearer", {0, 0, 0.5f});
    nearer->AddComponent<engine::SpriteRenderer>()->sortingOrder = 2;
    BoxCollider2D* nearerBox = Box(nearer, {4, 4});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nearerBox);  // same order, smaller renderer z

    BoxCollider2D* twin = Box(nearer, {4, 4});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), twin);  // all else equal: the later collider
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 0}).collider, twin);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider, twin);  // ties at distance 0 too
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}, all), 5);
    // Its depth of -5 is the nearest of all, but without a renderer it still ranks below those
    // that have one.
    EXPECT_EQ(all.back()->Object().Name(), "Bare");
}

TEST_F(Physics2DTest, DisabledAndInactiveCollidersAreNeverHit) {
    SceneObject* parent = Make("Parent", {0, 0, 0});
    SceneObject* o = Make("Item", {0, 0, 0}, 0, Vec3::One(), parent);
    BoxCollider2D* box = o->AddComponent<MarkedBox>();  // a subclass registers too
    auto hits = [&] {
        // Asks by point and by ray, so the collider must be gone from both kinds of query to count
        // as not hit.
        return Physics2D::OverlapPoint({0, 0}) != nullptr || Physics2D::Raycast({-5, 0}, {1, 0});
    };
    ASSERT_TRUE(hits());
    box->SetEnabled(false);
    EXPECT_FALSE(hits());
    box->SetEnabled(true);
    o->SetActive(false);
    EXPECT_FALSE(hits());
    o->SetActive(true);
    parent->SetActive(false);
    EXPECT_FALSE(hits());
    parent->SetActive(true);
    // A trigger is found by queries just like a solid collider.
    box->isTrigger = true;
    EXPECT_TRUE(hits());
    // A box of zero scale encloses nothing.
    o->transform.SetLocalScale(Vec3{0, 1, 1});
    EXPECT_FALSE(hits());
    // Back to full size, so that the destruction is the only reason for the next miss.
    o->transform.SetLocalScale(1.0f);
    rt.Destroy(o);
    EXPECT_FALSE(hits());
    // Destroy takes the collider off the list at once, without waiting for a frame.
    EXPECT_TRUE(Physics2D::Get().Colliders().empty());
}
