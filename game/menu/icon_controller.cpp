/*
 * Holds one icon's minigame data and scales its badge. Selected(true) enlarges the badge at once;
 * after Selected(false), Update shrinks it frame by frame.
 */
#include "game/menu/icon_controller.h"

#include <nlohmann/json.hpp>

void IconController::Selected(bool b) {
    if (b && holder) holder->transform.SetLocalScale({SelectedScale, SelectedScale, 1.0f});
    itemSelected_ = b;
}

void IconController::SetIconData(const engine::Sprite* minigameIconSprite,
                                 const MinigameIconData& minigameData, int queueIndex) {
    if (spriteRenderer) spriteRenderer->sprite = minigameIconSprite;
    minigameIconData = minigameData;
    MinigameQueueIndex = queueIndex;
}

void IconController::Update() {
    if (itemSelected_ || !holder) return;
    engine::Vec3 s = holder->transform.LocalScale();
    // From 1.1 to 1.0 at 0.5 per second takes about 0.2 seconds. A step may end slightly below 1,
    // and the other branch then sets exactly 1 on the next frame.
    if (s.x > 1.0f) {
        float dt = engine::Runtime::Current().DeltaTime();
        holder->transform.SetLocalScale({s.x - dt * XSpeed, s.y - dt * YSpeed, s.z});
    } else if (s.x != 1.0f || s.y != 1.0f || s.z != 1.0f) {
        holder->transform.SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

void IconController::Describe(nlohmann::json& f) const {
    f["minigame"] = NameOf(minigameIconData.Minigame);
    f["sceneName"] = minigameIconData.SceneName;
    f["MinigameQueueIndex"] = MinigameQueueIndex;
    f["itemSelected"] = itemSelected_;
}
