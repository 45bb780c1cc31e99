/*
 * Lays out the loading cover from sprites at fixed places and draws it scaled into any rectangle.
 * Build looks the sprites up and fills a list of parts in picture coordinates; Draw paints the sky
 * gradient itself and then maps the parts to the target rectangle. The list is in painting order,
 * back to front, so the order of the calls in Build decides what covers what. Until Build has run,
 * Draw gives the sky alone.
 */
#include "game/screens/cover_picture.h"

#include <algorithm>
#include <array>

#include "engine/core/log.h"
#include "engine/render/sprites.h"

namespace {

// May lie partly outside the picture, as at x -99; Draw cuts off what sticks out.
struct Cloud {
    float x, y, scale;  // where the cloud's shape is put and how large (1: 293 x 168 pixels)
};

// The far rows, a pale blue, then the near rows, white (the nearest row is part of the bottom edge).
constexpr std::array<Cloud, 15> kFarClouds{{{-99, 290, 1.3f},
                                            {499, 255, 1.3f},
                                            {1106, 234, 1.3f},
                                            {1788, 236, 1.3f},
                                            {2386, 267, 1.3f},
                                            {177, 728, 1.2f},
                                            {854, 683, 1.2f},
                                            {1414, 675, 1.2f},
                                            {2085, 696, 1.2f},
                                            {2658, 685, 1.2f},
                                            {-129, 1155, 1.4f},
                                            {534, 1123, 1.4f},
                                            {1172, 1127, 1.4f},
                                            {1748, 1160, 1.4f},
                                            {2420, 1157, 1.4f}}};
constexpr std::array<Cloud, 10> kNearClouds{{{257, 466, 1.0f},
                                             {924, 455, 1.0f},
                                             {1456, 444, 1.0f},
                                             {2055, 465, 1.0f},
                                             {2667, 448, 1.0f},
                                             {3, 909, 1.1f},
                                             {619, 907, 1.1f},
                                             {1223, 919, 1.1f},
                                             {1821, 952, 1.1f},
                                             {2437, 911, 1.1f}}};
// The cloud picture's shape spans x -125..168 and y -100..68 around the point it is put at.
constexpr float kCloudLeft = -125.0f, kCloudTop = -100.0f, kCloudWidth = 293.0f, kCloudHeight = 168.0f;

// The bottom edge, the bank of clouds with the nearest row over it, is one picture: its shapes
// overlap, and parts drawn one over the other would show through each other while the cover fades.
constexpr float kBottomTop = 1225.0f;

constexpr std::array<engine::Vec2, 8> kSparkles{
    {{300, 150}, {1250, 110}, {2200, 190}, {800, 560}, {1900, 600}, {450, 1000}, {1500, 1050}, {2400, 980}}};
constexpr float kSparkleSize = 54.0f;

struct Balloon {
    const char* picture;
    engine::Vec2 at;  // the middle of its body
};
constexpr std::array<Balloon, 3> kBalloons{{{"cover-balloon-pink", {420, 560}},
                                            {"cover-balloon-yellow", {2150, 420}},
                                            {"cover-balloon-green", {1320, 820}}}};
// A balloon picture spans x -64..64 and y -76..174 around the middle of its body.
constexpr float kBalloonLeft = -64.0f, kBalloonTop = -76.0f, kBalloonWidth = 128.0f, kBalloonHeight = 250.0f;

constexpr engine::Color kSkyTop{108 / 255.0f, 198 / 255.0f, 247 / 255.0f, 1.0f};
constexpr engine::Color kSkyBottom{191 / 255.0f, 232 / 255.0f, 255 / 255.0f, 1.0f};
// Far and near clouds share one sprite, and this tint is what makes the far ones paler.
constexpr engine::Color kFarCloud{227 / 255.0f, 245 / 255.0f, 255 / 255.0f, 1.0f};
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

bool CoverPicture::Build() {
    // Starts from an empty list, so building again does not double the parts.
    parts_.clear();
    bool whole = true;
    // A missing sprite is logged and makes Build return false, but the remaining parts are still
    // laid out.
    auto find = [&](const char* name) {
        const engine::Sprite* sprite = engine::TryFindSprite(name);
        if (!sprite) {
            engine::Log::Error(std::string("Loading cover: picture '") + name +
                               "' not found; drawn without it");
            whole = false;
        }
        return sprite;
    };
    const engine::Sprite* cloud = find("cover-cloud");
    const engine::Sprite* bottom = find("cover-bottom");
    const engine::Sprite* sparkle = find("cover-sparkle");
    auto add = [&](const engine::Sprite* sprite, engine::Rect place, engine::Color tint) {
        // Keeps only found sprites, because Draw dereferences the pointer unchecked. The list does
        // not own them, so they must outlive it.
        if (sprite) parts_.push_back({sprite, place, tint});
    };
    // The shape's offsets grow with the scale, so the cloud stays around its point: at (-99, 290)
    // with scale 1.3 the left edge is -99 - 162.5 = -261.5, the top 290 - 130 = 160, and the size
    // 380.9 x 218.4.
    auto clouds = [&](const auto& list, engine::Color tint) {
        for (const Cloud& c : list)
            add(cloud,
                {c.x + kCloudLeft * c.scale, c.y + kCloudTop * c.scale, kCloudWidth * c.scale,
                 kCloudHeight * c.scale},
                tint);
    };
    clouds(kFarClouds, kFarCloud);
    clouds(kNearClouds, kWhite);
    // Reaches from kBottomTop to the picture's lower edge and goes over the cloud rows, but under
    // the sparkles and balloons.
    add(bottom, {0.0f, kBottomTop, kWidth, kHeight - kBottomTop}, kWhite);
    for (engine::Vec2 s : kSparkles)
        add(sparkle, {s.x - kSparkleSize / 2, s.y - kSparkleSize / 2, kSparkleSize, kSparkleSize}, kWhite);
    // The offsets lead from the middle of the body to the picture's corner: the pink balloon at
    // (420, 560) is placed at (356, 484).
    for (const Balloon& b : kBalloons)
        add(find(b.picture), {b.at.x + kBalloonLeft, b.at.y + kBalloonTop, kBalloonWidth, kBalloonHeight},
            kWhite);
    return whole;
}

void CoverPicture::Draw(engine::DrawList& list, const engine::Rect& place, engine::Vec2 screen,
                        float alpha) const {
    const float x0 = place.x, y0 = place.y, x1 = place.x + place.width, y1 = place.y + place.height;
    // The sky: a gradient from top to bottom, cut to the screen (the list cuts only quads).
    const float top = std::max(y0, 0.0f), bottom = std::min(y1, screen.y);
    const float left = std::max(x0, 0.0f), right = std::min(x1, screen.x);
    // Skips the sky when nothing of it is on the screen, and keeps the division by the height
    // below from meeting zero.
    if (top < bottom && left < right && place.height > 0.0f) {
        auto at = [&](float y) {
            // Measured on the whole picture, not on the visible part, so cutting does not shift
            // the colours. With y0 = -100 and a height of 1200, the screen's top edge gets t = 100
            // / 1200, about 0.083.
            const float t = (y - y0) / place.height;
            return engine::Color{kSkyTop.r + (kSkyBottom.r - kSkyTop.r) * t,
                                 kSkyTop.g + (kSkyBottom.g - kSkyTop.g) * t,
                                 kSkyTop.b + (kSkyBottom.b - kSkyTop.b) * t, alpha};
        };
        const engine::DrawVertex sky[4] = {{{left, top}, {0, 0}, at(top)},
                                           {{right, top}, {1, 0}, at(top)},
                                           {{right, bottom}, {1, 1}, at(bottom)},
                                           {{left, bottom}, {0, 1}, at(bottom)}};
        // Two triangles that share the diagonal from top left to bottom right.
        const std::uint32_t quad[6] = {0, 1, 2, 0, 2, 3};
        list.AddTriangles(engine::kNoTexture, sky, 4, quad, 6);
    }
    // Picture units to screen pixels, separately for each axis; a place with another aspect than
    // the picture's would stretch the parts.
    const float sx = place.width / kWidth, sy = place.height / kHeight;
    for (const Part& p : parts_) {
        const float px0 = x0 + p.place.x * sx, py0 = y0 + p.place.y * sy;
        const float px1 = px0 + p.place.width * sx, py1 = py0 + p.place.height * sy;
        const engine::Vec2 corners[4] = {{px0, py0}, {px1, py0}, {px1, py1}, {px0, py1}};
        // Cut to the picture's rectangle, so clouds that start beyond its edge do not spill out.
        // The part's own alpha is replaced by the cover's, which makes the parts fade together
        // with the sky.
        engine::AddSpriteQuads(list, *p.sprite, corners, p.tint.WithAlpha(alpha), engine::ClipMode::Inside,
                               place);
    }
}
