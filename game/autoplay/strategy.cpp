/*
 * Maps scene names to factories and gives the strategies their shared conversions from world to
 * screen. RegisterGameStrategies has to run before MakeStrategy can find a game scene. The table
 * holds factories, so each of the game's scenes gets a new strategy with no memory of an earlier
 * play.
 */
#include "game/autoplay/strategy.h"

#include <algorithm>
#include <map>

#include "engine/physics2d/collider2d.h"

#include "game/autoplay/menu_strategy.h"
#include "game/autoplay/mg01_mg02_strategy.h"
#include "game/autoplay/mg03_strategy.h"
#include "game/autoplay/mg04_strategy.h"
#include "game/autoplay/mg05_strategy.h"
#include "game/autoplay/mg06_strategy.h"
#include "game/autoplay/mg07_strategy.h"
#include "game/autoplay/mg08_strategy.h"
#include "game/autoplay/mg09_strategy.h"
#include "game/autoplay/mg10_strategy.h"
#include "game/autoplay/mg11_strategy.h"
#include "game/autoplay/mg12_strategy.h"
#include "game/autoplay/mg13_strategy.h"
#include "game/autoplay/mg14_strategy.h"
#include "game/autoplay/mg15_strategy.h"

namespace autoplay {

namespace {
// A static inside the function is built on first use, so registration works whatever order static
// objects are set up in.
std::map<std::string, StrategyFactory>& Registry() {
    static std::map<std::string, StrategyFactory> registry;
    return registry;
}
}  // namespace

// Registering a scene again replaces its factory.
void RegisterStrategy(const std::string& scene, StrategyFactory factory) {
    Registry()[scene] = std::move(factory);
}

// An unknown scene gives null, which the caller must check. Using find here keeps such a lookup
// from adding an empty entry.
std::unique_ptr<Strategy> MakeStrategy(const std::string& scene) {
    auto it = Registry().find(scene);
    return it == Registry().end() ? nullptr : it->second();
}

void RegisterGameStrategies() {
    RegisterStrategy("Menu", [] { return std::make_unique<MenuStrategy>(); });
    RegisterStrategy("Minigame01", [] { return std::make_unique<PuzzleStrategy>(); });
    RegisterStrategy("Minigame02", [] { return std::make_unique<PuzzleStrategy>(); });
    RegisterStrategy("Minigame03", [] { return std::make_unique<SnailStrategy>(); });
    RegisterStrategy("Minigame04", [] { return std::make_unique<LaundryStrategy>(); });
    RegisterStrategy("Minigame05", [] { return std::make_unique<BusShapesStrategy>(); });
    RegisterStrategy("Minigame06", [] { return std::make_unique<CookingStrategy>(); });
    RegisterStrategy("Minigame11", [] { return std::make_unique<SwapPuzzleStrategy>(); });
    RegisterStrategy("Minigame15", [] { return std::make_unique<ToolSizesStrategy>(); });
    RegisterStrategy("Minigame09", [] { return std::make_unique<PairsStrategy>(); });
    RegisterStrategy("Minigame07", [] { return std::make_unique<BeeStrategy>(); });
    RegisterStrategy("Minigame14", [] { return std::make_unique<DressUpStrategy>(); });
    RegisterStrategy("Minigame08", [] { return std::make_unique<CupcakesStrategy>(); });
    RegisterStrategy("Minigame13", [] { return std::make_unique<AeroplaneColorsStrategy>(); });
    RegisterStrategy("Minigame12", [] { return std::make_unique<NumberShapesStrategy>(); });
    RegisterStrategy("Minigame10", [] { return std::make_unique<BalloonShapesStrategy>(); });
}

// Without a main camera the world x and y pass through unchanged, and the result is then not in
// pixels.
engine::Vec2 ScreenOf(engine::Vec3 world) {
    engine::Camera* cam = engine::Camera::Main();
    if (!cam) return {world.x, world.y};
    engine::Vec3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

// The edges count as on the screen: at a width of 1024, both x = 0 and x = 1024 pass.
bool OnScreen(engine::Vec2 s) {
    engine::Runtime& rt = engine::Runtime::Current();
    return s.x >= 0.0f && s.y >= 0.0f && s.x <= static_cast<float>(rt.ScreenWidth()) &&
           s.y <= static_cast<float>(rt.ScreenHeight());
}

}  // namespace autoplay

namespace autoplay {

engine::Vec2 TouchPointOf(const engine::SceneObject& object) {
    engine::Vec2 centre = ScreenOf(object.transform.Position());
    const auto* collider = object.GetComponent<engine::Collider2D>();
    if (OnScreen(centre) || !collider) return centre;
    engine::Bounds b = collider->Bounds();
    // The projected corners are put in order on each axis and then clipped to the screen. A box
    // from x = -140 to 60 has its centre at -40; clipped to 0 to 60, it is touched at x = 30.
    engine::Vec2 lo = ScreenOf(b.Min()), hi = ScreenOf(b.Max());
    engine::Runtime& rt = engine::Runtime::Current();
    float x0 = std::max(std::min(lo.x, hi.x), 0.0f),
          x1 = std::min(std::max(lo.x, hi.x), float(rt.ScreenWidth()));
    float y0 = std::max(std::min(lo.y, hi.y), 0.0f),
          y1 = std::min(std::max(lo.y, hi.y), float(rt.ScreenHeight()));
    // A box wholly outside leaves an empty range, such as 0 to -50. The off-screen centre is
    // returned, so the caller's OnScreen test still rejects it.
    if (x0 > x1 || y0 > y1) return centre;
    return {(x0 + x1) / 2, (y0 + y1) / 2};
}

}  // namespace autoplay
