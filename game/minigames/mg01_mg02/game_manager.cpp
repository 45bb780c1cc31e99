/*
 * Plays the puzzles one by one from a queue. PrepareNewRound() takes the next puzzle, shows it,
 * listens for its completion and starts the hint; the touch handlers then decide whether a piece
 * has reached its home. Each placed piece lowers the puzzle's PiecesToSort, and at zero the puzzle
 * raises its event, which runs CompleteSequence() and from there the next round. Callbacks that
 * run after a tween hold a Ref to the piece and check it, because the piece may be gone by then.
 */
#include "game/minigames/mg01_mg02/game_manager.h"

#include <nlohmann/json.hpp>

#include "engine/tween/tween.h"
#include "game/audio/play_sound.h"
#include "game/minigames/mg01_mg02/puzzle_piece_touch_controller.h"
#include "game/shared/feedback/vfx_bright_stars.h"
#include "game/shared/frame/minigame_frame.h"

namespace minigames::mg01_mg02 {

namespace {
// Does nothing when the scene has no star effect.
void Burst(engine::Vec3 p) {
    if (auto* stars = shared::particles::VfxBrightStars::Instance()) stars->BurstStars({p.x, p.y});
}
}  // namespace

void GameManager::AdjustCameraSize() {
    AdjustCamera(cameraMain);
}

// The queue is a copy because PrepareNewRound() removes entries from it, while puzzleControllers
// keeps the full list. Just the first puzzle stays visible until the others get their turn.
void GameManager::OnEnable() {
    puzzlesToComplete = puzzleControllers;
    for (PuzzleController* p : puzzleControllers) p->Object().SetActive(false);
    if (!puzzleControllers.empty()) puzzleControllers.front()->Object().SetActive(true);
}

void GameManager::PrepareNewRound() {
    if (currentPuzzle) {
        // The token belongs to the old puzzle's event, so it must be removed before currentPuzzle
        // and completeToken_ are replaced.
        currentPuzzle->PuzzleCompleteEvent.Remove(completeToken_);
        if (multiTouchManagerComponent) multiTouchManagerComponent->SetDraggableGameObjects({});
    }
    if (puzzlesToComplete.empty()) {
        MinigameComplete();
        return;
    }
    currentPuzzle = puzzlesToComplete.front();
    currentPuzzle->MultiTouchManagerComponent = multiTouchManagerComponent;
    puzzlesToComplete.erase(puzzlesToComplete.begin());
    currentPuzzle->Object().SetActive(true);
    float x = currentPuzzle->GetTransform().Position().x;
    // A puzzle at x 0 or to the left leaves the camera where it is; only puzzles to the right get
    // a glide. An earlier tween on the camera is stopped first, so that two do not pull at it
    // together.
    if (x > 0.0f && cameraMain) {
        engine::Tween::Kill(&cameraMain->Object());
        engine::Tween::MoveX(&cameraMain->Object(), x, 1.5f).SetEase(engine::Ease::InOutSine);
    }
    completeToken_ = currentPuzzle->PuzzleCompleteEvent.Add([this] { CurrentPuzzleComplete(); });
    StartHint(true);
}

// The puzzle's position is read now and passed by value, for the stars that burst 1.1 seconds
// later.
void GameManager::CurrentPuzzleComplete() {
    StartSequence(CompleteSequence(currentPuzzle->GetTransform().Position()));
}

// The first wait outlasts the one-second fade of the piece overlays. PlayPuzzleCompleteSfx()
// returns 3 seconds, so the next round starts about 1.1 + 0.5 + 3 = 4.6 seconds after the last
// piece is placed.
engine::Sequence GameManager::CompleteSequence(engine::Vec3 burstPosition) {
    PuzzleController* puzzle = currentPuzzle;
    puzzle->FadeOut(nullptr);
    co_await engine::Seconds(1.1);
    Burst(burstPosition);
    PlaySound("success");
    co_await engine::Seconds(0.5);
    co_await engine::Seconds(puzzle->PlayPuzzleCompleteSfx());
    PrepareNewRound();
}

void GameManager::MinigameComplete() {
    CompleteOnce();
}

// The current puzzle has already left the queue, so an empty queue means that the last one is
// being played, and it gets no hint. The search runs backwards: with children 1 and 3 still away
// from home, child 3 is chosen.
PuzzlePieceController* GameManager::HintPiece() const {
    if (puzzlesToComplete.empty() || !currentPuzzle || !currentPuzzle->Pieces) return nullptr;
    engine::SceneObject* pieces = currentPuzzle->Pieces;
    for (int i = pieces->ChildCount() - 1; i >= 0; --i) {
        auto* piece = pieces->Child(i)->GetComponent<PuzzlePieceController>();
        if (piece && !piece->AtHome()) return piece;
    }
    return nullptr;
}

std::optional<shared::frame::HintMove> GameManager::ChooseHintMove() const {
    PuzzlePieceController* piece = HintPiece();
    if (!piece) return std::nullopt;
    engine::Vec3 home = piece->FinalPosition();
    // A home at exactly the origin yields no hint.
    if (home.x == 0.0f && home.y == 0.0f && home.z == 0.0f) return std::nullopt;
    engine::Vec3 p = piece->GetTransform().Position();
    return shared::frame::HintMove{{p.x + hint_.HalfHandWidth(), p.y - 0.7f, p.z},
                                   {home.x + 1.0f, home.y - 1.1f, home.z}};
}

void GameManager::HandleOnBeginTouch(PuzzlePieceTouchController* touch) {
    PuzzlePieceController* piece = touch->PieceController();
    // Stops a tween still running on the piece, which would otherwise work against the finger.
    engine::Tween::Kill(&piece->Object());
    piece->ToFront(true);
    StartHint(false);
}

void GameManager::Placed(PuzzlePieceController* piece) {
    if (multiTouchManagerComponent)
        multiTouchManagerComponent->RemoveFromActiveDraggableGameObjectsByGameObject(
            piece->TouchController());
    piece->ToFront(false);
    if (!currentPuzzle) return;
    // The count starts at kPieceCount in PuzzleController::Start(); the placement that takes it
    // from 1 to 0 completes the puzzle.
    if (--currentPuzzle->PiecesToSort <= 0) currentPuzzle->PuzzleComplete();
}

// Lets a piece snap in while it is still being dragged. Touch is switched off before the tween
// starts, so that the finger does not move the piece at the same time. The piece keeps its own z,
// glides for 0.2 seconds, shrinks back from 1.03 in 0.17 and only then counts as placed.
void GameManager::OnMoveValidatePosition(PuzzlePieceTouchController* touch) {
    PuzzlePieceController* piece = touch->PieceController();
    if (!piece->CoversHome()) return;
    touch->SetEnabled(false);
    engine::SceneObject* obj = &piece->Object();
    engine::Tween::Kill(obj);
    engine::Vec3 home = piece->FinalPosition();
    engine::Ref<PuzzlePieceController> ref(piece);
    engine::Tween::Move(obj, {home.x, home.y, obj->transform.Position().z}, 0.2f)
        .SetEase(engine::Ease::OutSine)
        .OnComplete([this, ref] {
            if (!ref) return;
            engine::SceneObject* o = &ref->Object();
            o->transform.SetLocalScale({1.03f, 1.03f, 1.0f});
            engine::Tween::Scale(o, {1.0f, 1.0f, 1.0f}, 0.17f)
                .SetEase(engine::Ease::OutSine)
                .OnComplete([this, ref] {
                    if (!ref) return;
                    Burst(ref->FinalPosition());
                    PlaySound("dirtPop");
                    Placed(ref.Get());
                });
        });
}

// A drop has three outcomes: on its home the piece glides in and is placed; away from the other
// homes it simply returns; close to another piece's home it is first shown as wrong and then
// returns. Touch goes off in all three, and ItemToStartPosition() turns it on again after the way
// back.
void GameManager::HandleOnEndTouch(PuzzlePieceTouchController* touch) {
    PuzzlePieceController* piece = touch->PieceController();
    engine::SceneObject* obj = &piece->Object();
    bool home = piece->CoversHome();
    touch->SetEnabled(false);
    if (home) {
        engine::Vec3 at = piece->FinalPosition();
        Burst(at);
        engine::Tween::Kill(obj);
        engine::Ref<PuzzlePieceController> ref(piece);
        engine::Tween::Move(obj, {at.x, at.y, obj->transform.Position().z}, 0.4f)
            .SetEase(engine::Ease::OutSine)
            .OnComplete([this, ref] {
                if (ref) Placed(ref.Get());
            });
        return;
    }
    if (!InsideAnyPuzzle(piece)) {
        ItemToStartPosition(piece);
        return;
    }
    engine::Ref<PuzzlePieceController> ref(piece);
    shared::frame::WrongDrop(wrongHolderComponentPrefab, obj, [this, ref] {
        if (ref) ItemToStartPosition(ref.Get());
    });
}

// Compares squared distances, so no root is needed: 1.5 squared is 2.25, hence an offset of (1, 1)
// gives 2 and is inside, while (1.2, 1) gives 2.44 and is outside. The piece's own home is
// skipped, so a near miss there is not marked wrong.
bool GameManager::InsideAnyPuzzle(const PuzzlePieceController* piece) const {
    if (!currentPuzzle) return false;
    engine::Vec3 p = piece->GetTransform().Position();
    for (PuzzlePieceController* other : currentPuzzle->puzzlePieceControllers) {
        if (!other || other == piece) continue;
        engine::Vec3 h = other->FinalPosition();
        float dx = p.x - h.x, dy = p.y - h.y;
        if (dx * dx + dy * dy < kSnapDistance * kSnapDistance) return true;
    }
    return false;
}

void GameManager::ItemToStartPosition(PuzzlePieceController* piece) {
    if (piece->TouchController()) piece->TouchController()->SetEnabled(false);
    engine::Ref<PuzzlePieceController> ref(piece);
    shared::frame::GlideBack(&piece->Object(), piece->StartPosition()).OnComplete([this, ref] {
        // Comes before the check of the piece, so the hint resumes even if the piece is gone.
        StartHint(true);
        if (!ref) return;
        if (ref->TouchController()) ref->TouchController()->SetEnabled(true);
        ref->ToFront(false);
    });
}

void GameManager::Describe(nlohmann::json& fields) const {
    // Does not include the puzzle being played, which has already left the queue.
    fields["puzzlesLeft"] = puzzlesToComplete.size();
    if (currentPuzzle) {
        fields["currentPuzzle"] = currentPuzzle->Object().Name();
        fields["piecesToSort"] = currentPuzzle->PiecesToSort;
    }
    DescribeFrame(fields);
}

}  // namespace minigames::mg01_mg02
