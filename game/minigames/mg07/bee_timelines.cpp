/*
 * Builds two bee animations in code: a single flight in to a waiting point, which ends with a
 * signal, and a circling loop whose last frame equals its first. The flight uses hand-placed keys
 * around the given point, while the loop takes its positions from Ellipse.
 */
#include "game/minigames/mg07/bee_timelines.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace minigames::mg07 {

namespace {

constexpr float kFlightTime = 2.2f;
constexpr float kCircleTime = 4.0f;
constexpr engine::Vec2 kCircleRadii{1.9f, 0.55f};
constexpr float kCircleLift = 0.5f;  // above the flower head's centre
// Half the length of the turn at the left end, which is centred on the middle of the loop.
constexpr float kTurnTime = 0.12f;

// x (or y) of the ellipse, sampled with exact slopes so the loop is round and seamless.
engine::KeyCurve Ellipse(float radius, float centre, bool sine) {
    constexpr int kKeys = 8;
    const float w = 2.0f * std::numbers::pi_v<float> / kCircleTime;
    std::vector<engine::CurveKey> keys;
    // Nine keys make eight steps of 0.5 s, or 45 degrees each. The last key lands on the first
    // one's value and slope, which closes the loop.
    for (int k = 0; k <= kKeys; ++k) {
        float t = kCircleTime * static_cast<float>(k) / kKeys;
        float a = w * t;
        float v = sine ? centre + radius * std::sin(a) : centre + radius * std::cos(a);
        // The slope is the derivative over time, hence the factor w (about 1.57). At t = 0 the x
        // curve has value 1.9 and slope 0, while y has value 0.5 and slope about 0.86, so the bee
        // sets off upwards.
        float d = sine ? radius * w * std::cos(a) : -radius * w * std::sin(a);
        keys.push_back({t, v, d, d});
    }
    return engine::KeyCurve(std::move(keys), engine::CurveMode::Hermite);
}

}  // namespace

std::shared_ptr<const engine::TimelineAsset> BeeInTimeline(engine::Vec2 waitPoint, float visibleScale) {
    auto asset = std::make_shared<engine::TimelineAsset>();
    asset->duration = kFlightTime;
    const float x = waitPoint.x, y = waitPoint.y;
    const float right = kFaceRight * visibleScale;
    asset->AddActivationTrack("BeeShown", "Bee", {{0.0f, kFlightTime}});
    // For a waiting point of (2, 1) the bee starts at (-11, 3), dips and rises on the way, and
    // slows down towards the end. Size and facing go on Bee/Root, while Bee itself is held at
    // scale 1.
    asset->AddPropertyTrack(
        "BeeFlight", {
                         {"Bee", "position.x",
                          engine::KeyCurve::Smooth(
                              {{0.0f, x - 13.0f}, {0.9f, x - 5.5f}, {1.6f, x - 1.4f}, {kFlightTime, x}})},
                         {"Bee", "position.y",
                          engine::KeyCurve::Smooth({{0.0f, y + 2.0f},
                                                    {0.5f, y - 0.6f},
                                                    {1.05f, y + 1.6f},
                                                    {1.65f, y - 0.5f},
                                                    {kFlightTime, y}})},
                         {"Bee", "scale.x", engine::KeyCurve::Constant(1.0f)},
                         {"Bee", "scale.y", engine::KeyCurve::Constant(1.0f)},
                         {"Bee/Root", "scale.x", engine::KeyCurve::Constant(right)},
                         {"Bee/Root", "scale.y", engine::KeyCurve::Constant(visibleScale)},
                     });
    // Sent on the last frame, when the position keys have reached the waiting point exactly.
    asset->AddSignalTrack("BeeArrived", {{kFlightTime, "BeeInTimelineEndSignal"}});
    return asset;
}

std::shared_ptr<const engine::TimelineAsset> IdleBeeAroundTimeline(float beeScale) {
    auto asset = std::make_shared<engine::TimelineAsset>();
    asset->duration = kCircleTime;
    const float half = kCircleTime * 0.5f;
    // From the right end it flies over the top to the left (facing left), then back below. The
    // visible part already faces right, so a negative x scale of the bee turns it left.
    const float left = -beeScale, right = beeScale;
    // The bee is at the top at 1 s, the left end at 2 s and the bottom at 3 s. It faces left until
    // 1.88 s, flips through zero width and faces right from 2.12 s. The second flip runs from 3.88
    // s to 4 s, so that the loop ends facing left, as it began.
    asset->AddPropertyTrack("Circling", {
                                            {"", "position.x", Ellipse(kCircleRadii.x, 0.0f, false)},
                                            {"", "position.y", Ellipse(kCircleRadii.y, kCircleLift, true)},
                                            {"", "scale.x",
                                             engine::KeyCurve::Linear({{0.0f, left},
                                                                       {half - kTurnTime, left},
                                                                       {half + kTurnTime, right},
                                                                       {kCircleTime - kTurnTime, right},
                                                                       {kCircleTime, left}})},
                                            {"", "scale.y", engine::KeyCurve::Constant(beeScale)},
                                        });
    return asset;
}

}  // namespace minigames::mg07
