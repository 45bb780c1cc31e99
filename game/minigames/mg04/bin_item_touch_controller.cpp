/*
 * Tracks which bin a dragged piece is over and passes that index to the manager on moves and on
 * release. CheckBins runs before each report, so the manager gets the bin for the current
 * position, or -1 for none. The two bin ids carry the state from one check to the next and let
 * scale tweens start only when the bin changes.
 */
#include "game/minigames/mg04/bin_item_touch_controller.h"

#include "engine/tween/tween.h"
#include "game/minigames/mg04/bin_controller.h"
#include "game/minigames/mg04/bin_item_controller.h"
#include "game/minigames/mg04/game_manager.h"

namespace minigames::mg04 {

void BinItemTouchController::Start() {
    SingleTouchItemController::Start();
    startPosition = Object().transform.Position();
    cameraMain = engine::Camera::Main();
    GameManager* manager = GameManager::Instance();
    // The first bin's resting scale stands for all of them, so the bins need to share one scale.
    if (manager && manager->Bins() && manager->Bins()->ChildCount() > 0)
        if (auto* bin = manager->Bins()->Child(0)->GetComponent<BinController>())
            defaultScale = bin->DefaultScale();
}

void BinItemTouchController::OnDisable() {
    SingleTouchItemController::OnDisable();
    // Forgets the last bin, so a piece enabled again treats the first bin it meets as newly
    // entered.
    previousInsideBinId = -1;
    insideBinId = -1;
}

void BinItemTouchController::CheckBins() {
    GameManager* manager = GameManager::Instance();
    engine::SceneObject* bins = manager ? manager->Bins() : nullptr;
    if (!bins) return;
    const engine::Vec3 p = Object().transform.Position();
    insideBinId = -1;
    for (int i = 0; i < bins->ChildCount(); ++i)
        if (GameManager::InsideBin(bins->Child(i), p)) insideBinId = i;
    const engine::Vec3 swell{defaultScale.x * kSwell, defaultScale.y * kSwell, defaultScale.z};
    // Acts only on entering a different bin; without the comparison each drag move would restart
    // the tween.
    if (insideBinId >= 0 && insideBinId != previousInsideBinId) {
        for (int i = 0; i < bins->ChildCount(); ++i) {
            engine::Tween::Kill(bins->Child(i));
            engine::Tween::Scale(bins->Child(i), defaultScale, kSwellTime).SetEase(engine::Ease::OutSine);
        }
        engine::Tween::Scale(bins->Child(insideBinId), swell, kSwellTime).SetEase(engine::Ease::OutSine);
    }
    // Also covers leaving for open space: from bin 1 to -1 the block above is skipped and this one
    // shrinks bin 1. The count check guards against an index that the container no longer has.
    if (previousInsideBinId >= 0 && previousInsideBinId != insideBinId &&
        previousInsideBinId < bins->ChildCount()) {
        engine::SceneObject* old = bins->Child(previousInsideBinId);
        engine::Tween::Kill(old);
        engine::Tween::Scale(old, defaultScale, kSwellTime).SetEase(engine::Ease::OutSine);
    }
    previousInsideBinId = insideBinId;
}

void BinItemTouchController::OnPickedUp() {
    if (auto* item = Object().GetComponent<BinItemController>()) item->ToFront(true);
    if (GameManager* manager = GameManager::Instance()) manager->StartHint(false);
}

void BinItemTouchController::OnDragMoved() {
    CheckBins();
    if (GameManager* manager = GameManager::Instance())
        manager->OnMoveValidateItemsPosition(&Object(), insideBinId);
}

void BinItemTouchController::OnReleased() {
    // Checked again because the piece may have moved since the last drag report.
    CheckBins();
    if (GameManager* manager = GameManager::Instance())
        manager->ValidateItemsPosition(&Object(), {startPosition.x, startPosition.y}, insideBinId);
}

}  // namespace minigames::mg04
