/*
 * Offers one drag per call, for the first piece that is ready, visible and not yet home. It keeps
 * no state: progress is read from the current puzzle each time, so a piece that did not land is
 * simply tried again.
 */
#include "game/autoplay/mg01_mg02_strategy.h"

#include "engine/tween/tween.h"
#include "game/minigames/mg01_mg02/game_manager.h"
#include "game/minigames/mg01_mg02/puzzle_piece_touch_controller.h"

namespace autoplay {

std::optional<Gesture> PuzzleStrategy::Next() {
    using minigames::mg01_mg02::GameManager;
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->currentPuzzle) return std::nullopt;
    for (auto* piece : gm->currentPuzzle->puzzlePieceControllers) {
        if (!piece || !piece->TouchController() || !piece->TouchController()->Enabled()) continue;
        // A piece in a tween is still moving, so a drag aimed at its present position could miss
        // it.
        if (piece->AtHome() || engine::Tween::IsTweening(&piece->Object())) continue;
        engine::Vec3 at = piece->GetTransform().Position();
        engine::Vec2 from = ScreenOf(at);
        if (!OnScreen(from)) continue;
        return Gesture::Drag(from, ScreenOf(piece->FinalPosition()), 0.7f);
    }
    return std::nullopt;
}

}  // namespace autoplay
