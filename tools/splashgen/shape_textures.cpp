/*
 * Makes square white pictures whose alpha is computed per pixel from a formula. MakeShape runs the
 * loop and clamps the result, and each shape passes in a function of the position, so a distance
 * to the rim in pixels becomes a one-pixel soft edge.
 */
#include "tools/splashgen/shape_textures.h"

#include <cmath>

#include "engine/core/math.h"

namespace splashgen {
namespace {

template <typename AlphaAt>
engine::Image MakeShape(int size, AlphaAt alphaAt) {
    engine::Image img;
    img.Resize(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            std::uint8_t* p = img.At(x, y);
            p[0] = p[1] = p[2] = 255;
            // Sampling at pixel centres keeps the shapes symmetric about size / 2.
            float a = engine::Clamp01(alphaAt(x + 0.5f, y + 0.5f));
            p[3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
        }
    return img;
}

}  // namespace

engine::Image MakeDisc(int size) {
    float r = size * 0.5f;
    // At size 128 the disc is opaque up to 62 pixels from the centre and gone at 63.
    return MakeShape(size, [r](float x, float y) { return r - 1.0f - std::hypot(x - r, y - r); });
}

engine::Image MakeGlow(int size) {
    float r = size * 0.5f;
    return MakeShape(size, [r](float x, float y) {
        float d = std::hypot(x - r, y - r) / r;
        float t = engine::Clamp01(1.0f - d);
        return t * t * (3.0f - 2.0f * t);
    });
}

engine::Image MakeStar(int size) {
    float r = size * 0.5f;
    return MakeShape(size, [r](float x, float y) {
        float dx = x - r, dy = y - r;
        float d = std::hypot(dx, dy);
        // The quarter turn makes one point of the star face up.
        float angle = std::atan2(dy, dx) + engine::kPi / 2.0f;
        // Distance to the rim of a five-pointed star with rounded points, by angle.
        float spoke = std::fabs(std::fmod(angle * 5.0f / (2.0f * engine::kPi) + 100.5f, 1.0f) - 0.5f) * 2.0f;
        // `spoke` is 0 at a point and 1 midway between two. At size 64 the rim therefore runs from
        // 30.5 pixels at the points to about 13.7 in the notches.
        float rim = (r - 1.5f) * (0.45f + 0.55f * std::pow(1.0f - spoke, 1.6f));
        return rim - d + 0.5f;
    });
}

}  // namespace splashgen
