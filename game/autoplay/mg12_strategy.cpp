/*
 * Looks through the handler's shapes for the first one whose front object can be dragged and gives
 * a drag for it. Shapes that are not ready are passed over, and the call returns nothing when none
 * is left.
 */
#include "game/autoplay/mg12_strategy.h"

#include "engine/tween/tween.h"
#include "game/minigames/mg12/game_manager.h"
#include "game/minigames/mg12/shape_to_match_component.h"
#include "game/minigames/mg12/shape_touch_component.h"
#include "game/minigames/mg12/shapes_handler_component.h"

namespace autoplay {

std::optional<Gesture> NumberShapesStrategy::Next() {
    using minigames::mg12::GameManager;
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->Completed() || !gm->mainShapesHandlerComponent) return std::nullopt;
    for (minigames::mg12::ShapeToMatchComponent* shape :
         gm->mainShapesHandlerComponent->ShapeToMatchComponents()) {
        if (!shape || !shape->shapeTouchComponent || !shape->shapeTouchComponent->IsActiveAndEnabled())
            continue;
        engine::SceneObject* front = shape->frontGameObject;
        if (!front || engine::Tween::IsTweening(front)) continue;
        // One shape supplies both ends: its front object is what gets dragged, and its own
        // transform marks the target.
        const engine::Vec2 from = ScreenOf(front->transform.Position());
        const engine::Vec2 to = ScreenOf(shape->GetTransform().Position());
        if (!OnScreen(from) || !OnScreen(to)) continue;
        return Gesture::Drag(from, to, 0.7f);
    }
    return std::nullopt;
}

}  // namespace autoplay
