/*
 * Runs the swap puzzle from the first picture to the end of the game. Start-up links the pieces to
 * the multi-touch manager, then a chain of timed steps shows, hides, shuffles and grows them
 * before touch comes on. From then on drops drive the flow: ValidatePuzzlePiecePositionOnMoveEnd
 * either sends the piece home or calls SwitchPieces, which tests for a finished picture and hands
 * over to PuzzleSolved, and that leads through PrepareNewPuzzle back to BecomePlayable. The steps
 * share one timer, so each starts the next from its own callback. Pairing of pieces and holders,
 * not position on screen, decides what is solved.
 */
#include "game/minigames/mg11/game_manager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/describe.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/audio/play_sound.h"
#include "game/minigames/mg11/puzzle_piece_component.h"
#include "game/minigames/mg11/puzzle_piece_holder_component.h"
#include "game/minigames/mg11/puzzle_piece_touch_component.h"
#include "game/shared/feedback/vfx_bright_stars.h"
#include "game/shared/frame/minigame_frame.h"

namespace minigames::mg11 {

namespace {

void SetTouch(PuzzlePieceComponent* piece, bool on) {
    if (piece && piece->PieceTouchComponent()) piece->PieceTouchComponent()->SetEnabled(on);
}

}  // namespace

void GameManager::OnSingletonAwake() {
    SetUpFrame();
    solvedPuzzles = 0;
    InitializeMinigame();
}

// Linking once is enough because later pictures reuse the same piece objects and change just their
// sprites and pairings.
void GameManager::LinkTouchComponents() {
    if (!multiTouchManagerComponent || !mainPuzzleComponent) return;
    std::vector<shared::touch_manager::DraggableGameObject*> touches;
    for (PuzzlePieceComponent* piece : mainPuzzleComponent->PuzzlePieceComponents())
        if (piece && piece->PieceTouchComponent()) touches.push_back(piece->PieceTouchComponent());
    multiTouchManagerComponent->SetDraggableGameObjects(std::move(touches));
}

void GameManager::PrepareInitialPuzzle() {
    if (!mainPuzzleComponent) return;
    mainPuzzleComponent->InitializeRandomPuzzle();  // seen whole first
    multiPurposeTimeTrigger.Start(kShowWholeTime, [this] {
        mainPuzzleComponent->ChangePiecesVisibility(false);
        // The 0.6 s wait outlasts the 0.2 s shrink, so the shuffle moves the pieces while they
        // have no size and the jump is not seen.
        multiPurposeTimeTrigger.Start(kHiddenTime, [this] {
            mainPuzzleComponent->RandomizePiecePositions();
            mainPuzzleComponent->ChangePiecesVisibility(true);
            // kGrowTime equals the 0.3 s of the grow tween in puzzle_component.cpp. A shorter wait
            // would let a child grab pieces that are still scaling.
            multiPurposeTimeTrigger.Start(kGrowTime, [this] { BecomePlayable(); });
        });
    });
}

void GameManager::PrepareNewPuzzle() {
    // Counted before the test: with puzzlesToSolve at 3, the first two solved pictures give 1 and
    // 2 and go on, and the third gives 3 and ends the game with its picture still on the board.
    ++solvedPuzzles;
    if (solvedPuzzles >= puzzlesToSolve) {
        MinigameComplete();
        return;
    }
    multiPurposeTimeTrigger.Start(kHideSolvedDelay, [this] {
        mainPuzzleComponent->ChangePiecesVisibility(false);
        multiPurposeTimeTrigger.Start(kHiddenTime, [this] {
            // Has to come before the shuffle, since it pairs each piece with its own holder and
            // would undo the new arrangement.
            mainPuzzleComponent->InitializeRandomPuzzle();
            mainPuzzleComponent->RandomizePiecePositions();
            mainPuzzleComponent->ChangePiecesVisibility(true);
            multiPurposeTimeTrigger.Start(kGrowTime, [this] {
                // PuzzleSolved hid the faint quarters; they return only now, already carrying the
                // new picture's sprites.
                mainPuzzleComponent->ShowBackground(true);
                BecomePlayable();
            });
        });
    });
}

// Every picture starts its idle hint when it becomes playable, so a child who waits on a later
// picture is shown the way too.
void GameManager::BecomePlayable() {
    mainPuzzleComponent->EnableTouchOnAllPuzzlePieces(true);
    StartHint(true);
}

// Touch goes off before the piece is judged, and the landing of the flight turns it back on. A
// drop over the piece's own holder counts as a miss, and a null piece finds no holder and ends in
// a call that does nothing.
void GameManager::ValidatePuzzlePiecePositionOnMoveEnd(PuzzlePieceComponent* piece) {
    PlaySound("spawnWhoosh");
    SetTouch(piece, false);
    PuzzlePieceHolderComponent* holder = FindInsidePuzzlePieceHolderComponent(piece);
    if (!holder || holder == piece->ParentHolderComponent())
        PuzzlePieceToStartPosition(piece, true);
    else
        SwitchPieces(piece, holder);
}

PuzzlePieceHolderComponent* GameManager::FindInsidePuzzlePieceHolderComponent(
    const PuzzlePieceComponent* piece) const {
    if (!mainPuzzleComponent || !piece) return nullptr;
    const engine::Vec3 p = piece->GetTransform().Position();
    PuzzlePieceHolderComponent* nearest = nullptr;
    // Serves as both the cutoff and the best distance so far, so a holder exactly 3.0 away is not
    // taken. A piece level with the top holders and 0.5 right of the board's centre is 2.3 from
    // the left one and 1.3 from the right one: both are in range and the right one wins.
    float best = PuzzlePieceDetectionDistance;
    for (PuzzlePieceHolderComponent* holder : mainPuzzleComponent->PuzzlePieceHolderComponents()) {
        if (!holder) continue;
        const float d = engine::Vec3::Distance(holder->GetTransform().Position(), p);
        if (d < best) {
            best = d;
            nearest = holder;
        }
    }
    return nearest;
}

void GameManager::SwitchPieces(PuzzlePieceComponent* piece, PuzzlePieceHolderComponent* newHolder) {
    PuzzlePieceComponent* other = newHolder->PuzzlePieceChildComponent();
    // Read before the pairing changes, because the displaced piece needs this holder. If piece 2
    // in holder 0 is dropped on piece 0 in holder 1, holder 1 ends with piece 2 and holder 0 with
    // piece 0. An empty target leaves the old holder empty.
    PuzzlePieceHolderComponent* oldHolder = piece->ParentHolderComponent();
    // Only the pairing changes here; the pieces stay where they are in the hierarchy and fly.
    piece->SetParentHolderComponent(newHolder);
    newHolder->SetPuzzlePieceChildComponent(piece);
    if (other) other->SetParentHolderComponent(oldHolder);
    if (oldHolder) oldHolder->SetPuzzlePieceChildComponent(other);

    // Tested after both sides are re-paired but before the flights, so a solving move is known
    // while its pieces are still in the air and they land with touch off.
    const bool complete = mainPuzzleComponent->IsPuzzleComplete();
    PuzzlePieceToStartPosition(piece, !complete);
    if (other) PuzzlePieceToStartPosition(other, !complete);
    if (complete) PuzzleSolved(piece, other);
}

// Touch goes off at once. A piece that another finger still holds, or that is still flying, is sent
// home too, so the whole picture sits in place before the stars.
void GameManager::PuzzleSolved(PuzzlePieceComponent* piece, PuzzlePieceComponent* other) {
    mainPuzzleComponent->EnableTouchOnAllPuzzlePieces(false);
    for (PuzzlePieceComponent* p : mainPuzzleComponent->PuzzlePieceComponents()) {
        if (!p || p == piece || p == other) continue;
        if (multiTouchManagerComponent)
            multiTouchManagerComponent->RemoveFromActiveDraggableGameObjectsByGameObject(
                p->PieceTouchComponent());
        // The small tolerance absorbs rounding in world positions. Distance alone is not enough:
        // an elastic flight can cross its goal in mid-swing, hence the tween test below.
        const bool away =
            !p->ParentHolderComponent() ||
            engine::Vec3::Distance(p->GetTransform().Position(),
                                   p->ParentHolderComponent()->GetTransform().Position()) > 1e-4f;
        if (away || engine::Tween::IsTweening(&p->Object())) PuzzlePieceToStartPosition(p, false);
    }
    // The 0.6 s delay is longer than the longest flight home, 0.5 s, so the last piece has landed
    // when the stars burst.
    multiPurposeTimeTrigger.Start(kStarsDelay, [this] {
        PlaySound("itemPlacedOk");
        if (auto* stars = shared::particles::VfxBrightStars::Instance()) {
            engine::Vec3 at = mainPuzzleComponent->GetTransform().Position();
            stars->BurstStars({at.x, at.y});
        }
        multiPurposeTimeTrigger.Start(kNextPictureDelay, [this] {
            mainPuzzleComponent->ShowBackground(false);
            PrepareNewPuzzle();
        });
    });
}

void GameManager::PuzzlePieceToStartPosition(PuzzlePieceComponent* piece, bool touchAfterTransition) {
    if (!piece || !piece->ParentHolderComponent()) return;
    SetTouch(piece, false);
    engine::SceneObject* obj = &piece->Object();
    const engine::Vec3 to = piece->ParentHolderComponent()->GetTransform().Position();
    const float d = engine::Vec3::Distance(obj->transform.Position(), to);
    // Ends a flight still under way, so that two tweens do not pull the same piece to different
    // places.
    engine::Tween::Kill(obj);
    engine::Ref<PuzzlePieceComponent> ref(piece);
    // Time grows with distance inside limits: 1 unit gives 0.1 s, raised to 0.2, a neighbouring
    // holder at 3.6 gives 0.36 s, and 5 units or more give 0.5 s. Overshoot shrinks as distance
    // grows, about 2.8 at 3.6 units; the floor of 1 caps it at 10 and avoids dividing by zero.
    engine::Tween::Move(obj, to, std::clamp(d * 0.1f, 0.2f, 0.5f))
        .SetEase(engine::Ease::OutElastic)
        .SetOvershoot(10.0f / std::max(d, 1.0f))
        .OnComplete([this, ref, touchAfterTransition] {
            if (!ref) return;
            // A picture solved while this piece was flying keeps every piece still.
            const bool touch = touchAfterTransition && !mainPuzzleComponent->IsPuzzleComplete();
            SetTouch(ref.Get(), touch);
            StartHint(touch);
        });
}

void GameManager::PuzzlePieceToFront(PuzzlePieceComponent* piece) {
    if (mainPuzzleComponent) mainPuzzleComponent->PuzzlePieceToFront(piece);
}

void GameManager::MinigameComplete() {
    CompleteOnce();
}

// Walks the holders in index order to the first that lacks its own piece. pieces[i] is the piece
// for holder i, because InitializeRandomPuzzle gives each piece its index as its correct id. With
// arrangement {2, 0, 3, 1}, holder 0 has piece 2, so the hint leads piece 0 from holder 1 to
// holder 0. Each hinted swap settles at least one holder.
std::optional<GameManager::HintPair> GameManager::NextHintPair() const {
    if (!mainPuzzleComponent) return std::nullopt;
    const auto& holders = mainPuzzleComponent->PuzzlePieceHolderComponents();
    const auto& pieces = mainPuzzleComponent->PuzzlePieceComponents();
    for (std::size_t i = 0; i < holders.size() && i < pieces.size(); ++i) {
        PuzzlePieceHolderComponent* holder = holders[i];
        PuzzlePieceComponent* inside = holder ? holder->PuzzlePieceChildComponent() : nullptr;
        if (inside && inside->CorrectPositionId() == holder->PositionId()) continue;
        PuzzlePieceComponent* wanted = pieces[i];
        if (!wanted) return std::nullopt;
        const int goal = wanted->CorrectPositionId();
        if (goal < 0 || goal >= static_cast<int>(holders.size()) || !holders[static_cast<std::size_t>(goal)])
            return std::nullopt;
        return HintPair{wanted, holders[static_cast<std::size_t>(goal)]};
    }
    return std::nullopt;
}

std::optional<shared::frame::HintMove> GameManager::ChooseHintMove() const {
    std::optional<HintPair> pair = NextHintPair();
    if (!pair) return std::nullopt;
    // The same offset goes on both ends, so the shown move keeps the length and direction of the
    // real one.
    return shared::frame::HintMove{pair->piece->GetTransform().Position() + kHintOffset,
                                   pair->holder->GetTransform().Position() + kHintOffset};
}

bool GameManager::Playable() const {
    if (!mainPuzzleComponent || Completed()) return false;
    for (PuzzlePieceComponent* piece : mainPuzzleComponent->PuzzlePieceComponents()) {
        if (!piece || !piece->PieceTouchComponent() || !piece->PieceTouchComponent()->Enabled()) return false;
        // Enabled touch is not proof of rest, as a piece may still be finishing its growth.
        if (engine::Tween::IsTweening(&piece->Object())) return false;
    }
    return true;
}

void GameManager::Describe(nlohmann::json& fields) const {
    PLAYMAP_DESCRIBE_MEMBERS(fields, solvedPuzzles, puzzlesToSolve);
    fields["playable"] = Playable();
    DescribeFrame(fields);
}

}  // namespace minigames::mg11
