/*
 * Searches the active objects of the loaded scenes for the start balloon and the lowest-numbered
 * map icon, then taps one of them. The search is repeated on each call, and only the balloon tap
 * count and time are kept in between. No gesture is returned while the camera moves or when
 * neither target can be tapped.
 */
#include "game/autoplay/menu_strategy.h"

#include <cctype>
#include <string>

#include "engine/physics2d/collider2d.h"
#include "engine/tween/tween.h"

namespace autoplay {

namespace {

bool ContainsBalloon(const std::string& s) {
    std::string lower;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF.
    for (char c : s) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("balloon") != std::string::npos;
}

struct Found {
    engine::SceneObject* balloon = nullptr;
    engine::SceneObject* icon = nullptr;
    // Starts far above ordinary map positions, so the first icon found replaces it.
    int iconPosition = 1 << 30;
};

// Depth-first search that skips an inactive object with its whole subtree. The first matching
// balloon is kept.
void Walk(engine::SceneObject* o, Found& f) {
    if (!o->Alive() || !o->ActiveInHierarchy()) return;
    const std::string& tag = o->Tag();
    const bool collider = o->GetComponent<engine::Collider2D>() != nullptr;
    if (collider && !f.balloon && (ContainsBalloon(o->Name()) || ContainsBalloon(tag))) f.balloon = o;
    if (collider && tag.rfind("menu-icon", 0) == 0) {
        int pos = 0;
        std::size_t i = tag.find_first_of("0123456789");
        // Reads the first run of digits, so "menu-icon-07" gives 7. A tag without digits counts as
        // position 0, and on equal positions the icon found first stays.
        if (i != std::string::npos) pos = std::stoi(tag.substr(i));
        if (pos < f.iconPosition) {
            f.iconPosition = pos;
            f.icon = o;
        }
    }
    for (int i = 0; i < o->ChildCount(); ++i) Walk(o->Child(i), f);
}

}  // namespace

std::optional<Gesture> MenuStrategy::Next() {
    engine::Runtime& rt = engine::Runtime::Current();
    Found f;
    for (auto& scene : rt.Scenes())
        for (auto& root : scene->Roots()) Walk(root.get(), f);
    engine::Camera* cam = engine::Camera::Main();
    bool cameraMoving = cam && engine::Tween::IsTweening(&cam->Object());
    // Screen positions worked out during a camera slide would be out of date by the time the tap
    // is finished.
    if (cameraMoving) return std::nullopt;
    std::optional<engine::Vec2> balloonAt;
    if (f.balloon) {
        engine::Vec2 at = ScreenOf(f.balloon->GetComponent<engine::Collider2D>()->Bounds().center);
        if (OnScreen(at)) balloonAt = at;
    }
    std::optional<engine::Vec2> iconAt;
    if (f.icon) {
        engine::Vec2 at = ScreenOf(f.icon->GetComponent<engine::Collider2D>()->Bounds().center);
        if (OnScreen(at)) iconAt = at;
    }
    // The balloon first; once popped the camera slides to the map. A balloon that lingers while it
    // bursts is tapped again only after a pause, and only while no icon can be reached.
    bool balloonDue = balloonAt && (balloonTaps_ == 0 || (!iconAt && rt.Time() - lastBalloonTap_ > 3.0));
    // The first tap needs only a visible balloon. Later ones also need more than 3 s since the
    // last tap and no icon on screen.
    if (balloonDue) {
        ++balloonTaps_;
        lastBalloonTap_ = rt.Time();
        Gesture g = Gesture::Tap(*balloonAt, 0.2f);
        g.settleSeconds = 1.0f;
        return g;
    }
    if (!iconAt) return std::nullopt;
    Gesture g = Gesture::Tap(*iconAt, 0.1f);
    // A longer pause than the default 0.3 s, so the icon is not tapped again while the game
    // responds.
    g.settleSeconds = 2.0f;
    return g;
}

}  // namespace autoplay
