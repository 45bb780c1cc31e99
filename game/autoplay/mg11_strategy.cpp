/*
 * Leaves the choice of move to the game's hint pair and only turns it into a drag between two
 * screen points.
 */
#include "game/autoplay/mg11_strategy.h"

#include "game/minigames/mg11/game_manager.h"
#include "game/minigames/mg11/puzzle_piece_component.h"
#include "game/minigames/mg11/puzzle_piece_holder_component.h"

namespace autoplay {

std::optional<Gesture> SwapPuzzleStrategy::Next() {
    using minigames::mg11::GameManager;
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->Playable()) return std::nullopt;
    // An empty pair means there is no move to make. A pair that is present must carry both piece
    // and holder.
    std::optional<GameManager::HintPair> pair = gm->NextHintPair();
    if (!pair) return std::nullopt;
    engine::Vec2 from = ScreenOf(pair->piece->GetTransform().Position());
    engine::Vec2 to = ScreenOf(pair->holder->GetTransform().Position());
    if (!OnScreen(from) || !OnScreen(to)) return std::nullopt;
    return Gesture::Drag(from, to, 0.7f);
}

}  // namespace autoplay
