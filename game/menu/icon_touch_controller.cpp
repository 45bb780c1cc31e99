/*
 * Follows one pointer over the map and turns it into a grown icon or an opened minigame. Update
 * finds the object under the pointer and sets insideIconObject_ and insideIcon_ by phase;
 * RefreshSelection then carries that pair over to the icons. A lift on an icon goes to
 * MapIconsManager, which opens the scene. Cross-promotion is made untouchable while the finger
 * presses on a map collider.
 */
#include "game/menu/icon_touch_controller.h"

#include <nlohmann/json.hpp>

#include "game/audio/audio_manager.h"
#include "game/menu/icon_controller.h"
#include "game/menu/map_icons_manager.h"
#include "game/screens/ui_manager.h"

namespace {
void CrossPromoInteractable(bool enable) {
    if (UiManager* ui = UiManager::Instance()) ui->CrossPromoTopIntractable(enable);
}
}  // namespace

// The tag is compared by prefix, so differing endings still count as icons; a null object is no
// icon.
bool IconTouchController::IsIcon(const engine::SceneObject* obj) {
    return obj && obj->Tag().starts_with(kIconTagPrefix);
}

void IconTouchController::Start() {
    currentEventSystem_ = engine::Ref<engine::EventSystem>(engine::EventSystem::Current());
    if (!currentEventSystem_) engine::Log::Error("Add an event system to the scene");
    if (!mainCamera) mainCamera = engine::Ref<engine::Camera>(engine::Camera::Main());
}

void IconTouchController::LeaveIcons() {
    CrossPromoInteractable(true);
    insideIconObject_ = {};
    insideIcon_ = false;
}

void IconTouchController::Update() {
    WorldPointer p;
    if (!pointer_.Read(currentEventSystem_.Get(), false, p)) {
        // No finger: nothing may stay grown (a touch that vanished without an end).
        if (insideIconObject_) {
            LeaveIcons();
            RefreshSelection();
        }
        return;
    }
    // Over the interface no collider is looked up, so an icon behind a button cannot be hit.
    engine::SceneObject* hit =
        mainCamera && !p.onInterface ? ColliderObjectUnder(*mainCamera, p.screen) : nullptr;
    if (p.onInterface || !hit) {
        LeaveIcons();
    } else if (p.phase == engine::TouchPhase::Began || p.phase == engine::TouchPhase::Moved) {
        // Cleared first, so that sliding from an icon to another collider releases the icon:
        // insideIconObject_ still names it, but RefreshSelection passes false.
        insideIcon_ = false;
        CrossPromoInteractable(false);
        if (IsIcon(hit)) {
            insideIconObject_ = engine::Ref<engine::SceneObject>(hit);
            insideIcon_ = true;
        }
    } else if (p.phase == engine::TouchPhase::Ended) {
        insideIconObject_ = {};
        // The flag is saved before it is cleared because the click depends on it. The icon opened
        // is the one under the lift, even if the press began on another.
        bool wasInside = insideIcon_;
        insideIcon_ = false;
        if (wasInside && IsIcon(hit)) {
            IconController* icon = hit->GetComponent<IconController>();
            MapIconsManager* manager = MapIconsManager::Instance();
            if (icon && manager) manager->MinigameIconClicked(icon);
            // The click sounds even when the manager refuses because a scene is already loading.
            if (AudioManager* audio = AudioManager::Instance()) audio->Play("uiButtonClick");
        }
        CrossPromoInteractable(true);
    } else if (p.phase == engine::TouchPhase::Canceled) {
        // The system took the finger away: the icon is released without opening.
        insideIconObject_ = {};
        insideIcon_ = false;
    }
    RefreshSelection();
}

// Deselecting all icons before selecting one means that moving from icon to icon leaves just the
// new one held at full size.
void IconTouchController::RefreshSelection() {
    if (MapIconsManager* manager = mapIconsManager ? mapIconsManager.Get() : MapIconsManager::Instance())
        manager->DeselectAll();
    if (insideIconObject_)
        if (IconController* icon = insideIconObject_->GetComponent<IconController>())
            icon->Selected(insideIcon_);
}

// Update no longer runs once disabled, so a held icon is released here; otherwise it would stay
// selected and never shrink.
void IconTouchController::OnDisable() {
    pointer_.Reset();
    if (!insideIconObject_) return;
    insideIconObject_ = {};
    insideIcon_ = false;
    RefreshSelection();
}

void IconTouchController::Describe(nlohmann::json& f) const {
    f["insideIcon"] = insideIcon_;
    f["insideIconObject"] =
        insideIconObject_ ? nlohmann::json(insideIconObject_->Name()) : nlohmann::json(nullptr);
}
