/*
 * Runs the end of a minigame: the root moves to the camera, its children appear, child 0 fades in
 * and a delayed sequence opens the next scene. That scene is chosen before the wait and kept in
 * pendingScene_. Choosing it also writes the shared song index, so NextScene is more than a query.
 */
#include "game/screens/winning_screen_controller.h"

#include <cctype>
#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/app/minigame_type.h"
#include "game/audio/audio_manager.h"
#include "game/screens/scene_changer.h"
#include "game/screens/ui_manager.h"
#include "game/shared/frame/minigame_frame.h"

void WinningScreenController::StartWinningSequence() {
    engine::SceneObject& root = Object();
    // The screen covers what the camera shows now (minigames that pan have moved it).
    if (engine::Camera* cam = engine::Camera::Main()) {
        engine::Vec3 c = cam->GetTransform().Position();
        root.transform.SetPosition({c.x, c.y, root.transform.Position().z});
    }
    for (int i = 0; i < root.ChildCount(); ++i) root.Child(i)->SetActive(true);
    // The children are already showing at this point; without a UiManager no dimming, cheer or
    // scene change follows, and started_ stays false.
    if (!UiManager::Instance()) {
        engine::Log::Error("UiManager is not instantiated");
        return;
    }
    started_ = true;
    minigames::shared::frame::ShowHomeButton(false);
    engine::SpriteRenderer* dim =
        root.ChildCount() > 0 ? root.Child(0)->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("kidsExcited");
    if (dim) {
        // The tween's callback holds a Ref and tests it, because the renderer may be destroyed
        // while the fade is still running.
        engine::Ref<engine::SpriteRenderer> dimRef(dim);
        engine::Tween::Value(&dim->Object(), 0.0f, 0.5f, 1.0f, [dimRef](float a) {
            if (dimRef) dimRef->color.a = a;
        }).SetEase(engine::Ease::InOutSine);
    }
    pendingScene_ = NextScene();
    StartSequence(NextGameDelay(pendingScene_));
}

// The name is taken by value so that the suspended sequence owns its copy until the delay ends.
engine::Sequence WinningScreenController::NextGameDelay(std::string scene) {
    co_await engine::Seconds(NextScreenDelay);
    if (SceneChanger* changer = SceneChanger::Instance()) changer->GoToScene(scene);
}

std::string WinningScreenController::NextScene() {
    SceneChanger* changer = SceneChanger::Instance();
    if (!changer || !changer->CurrentScene()) return "Menu";
    const std::string& s = *changer->CurrentScene();
    std::string lower;
    for (char ch : s) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (lower.rfind("minigame", 0) != 0) return "Menu";
    int n = 0;
    // The prefix has 8 characters in either case, so the digits are read from the original string.
    const char* first = s.data() + 8;
    const char* last = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(first, last, n);
    // The rest of the name must be one whole number below 16: "Minigame" alone, "Minigame3b" and
    // "Minigame16" all lead to the menu.
    if (ec != std::errc() || ptr != last || n >= 16) return "Menu";
    const auto& order = MapIconsArrangement::IconsOrder();
    // Scene numbers start at 1 and the enum values at 0, so "Minigame3" looks up value 2. The
    // modulo turns the position after the last into 0.
    int p = MapIconsArrangement::PositionOf(static_cast<MinigameType>(n - 1));
    int q = (p + 1) % static_cast<int>(order.size());
    BackgroundSongsArrangement::MinigameIconIndex = q;
    return SceneNameOf(order[static_cast<std::size_t>(q)]);
}

void WinningScreenController::Describe(nlohmann::json& fields) const {
    fields["started"] = started_;
    if (!pendingScene_.empty()) fields["nextScene"] = pendingScene_;
}
