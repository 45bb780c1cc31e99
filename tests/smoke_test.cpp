/*
 * Checks that an affine transform followed by its inverse returns the original point, within
 * rounding.
 */
#include <gtest/gtest.h>

#include "engine/core/math.h"

TEST(Math, AffineInverseRoundTrips) {
    engine::Affine2D m = engine::Affine2D::TRS({3, 4}, 30, {2, -1});
    engine::Vec2 p{1.5f, -2};
    engine::Vec2 q = m.Inverse().Apply(m.Apply(p));
    EXPECT_NEAR(q.x, p.x, 1e-5);
    EXPECT_NEAR(q.y, p.y, 1e-5);
}
