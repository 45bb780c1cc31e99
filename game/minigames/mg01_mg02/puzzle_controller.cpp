/*
 * Runs one puzzle: it dresses the pieces in the chosen animal's pictures, sends them from their
 * places to random corners and then lets the player drag them. GameManager counts PiecesToSort
 * down and calls PuzzleComplete() at zero; its completion sequence then calls FadeOut() and
 * PlayPuzzleCompleteSfx().
 */
#include "game/minigames/mg01_mg02/puzzle_controller.h"

#include <algorithm>

#include "engine/tween/tween.h"
#include "game/audio/audio_manager.h"
#include "game/audio/play_sound.h"
#include "game/minigames/mg01_mg02/puzzle_piece_touch_controller.h"

namespace minigames::mg01_mg02 {

void PuzzleController::Start() {
    SetAnimal(AnimalType);
    RandomizeSortPositions();
    PiecesToSort = kPieceCount;
}

void PuzzleController::SetAnimal(int id) {
    if (Animals.empty()) return;
    // Out-of-range ids are clamped: with two animals, 5 becomes 1 and -1 becomes 0.
    animalId_ = std::clamp(id, 0, static_cast<int>(Animals.size()) - 1);
    const Animal& animal = Animals[static_cast<std::size_t>(animalId_)];
    if (!Pieces) return;
    for (int i = 0; i < Pieces->ChildCount() && i < static_cast<int>(animal.AnimalPieceSprites.size()); ++i)
        if (auto* piece = Pieces->Child(i)->GetComponent<PuzzlePieceController>())
            piece->SetSprite(animal.AnimalPieceSprites[static_cast<std::size_t>(i)]);
}

// Each corner is erased from the pool once drawn, so no two pieces share one; the pool must
// therefore hold at least kPieceCount corners. The delays stagger the flights: piece 0 leaves
// after 1.4 seconds, piece 1 after 1.7.
void PuzzleController::RandomizeSortPositions() {
    std::vector<engine::Vec2> pool{{-7.0f, 3.0f}, {7.0f, 3.0f}, {-7.0f, -3.0f}, {7.0f, -3.0f}};
    engine::Random& rng = engine::Runtime::Current().Rng();
    engine::Ref<PuzzleController> self(this);
    for (int i = 0; i < kPieceCount && Pieces && i < Pieces->ChildCount(); ++i) {
        int k = rng.Range(0, static_cast<int>(pool.size()));
        engine::Vec2 to = pool[static_cast<std::size_t>(k)];
        pool.erase(pool.begin() + k);
        auto tween = engine::Tween::MoveLocal(Pieces->Child(i), {to.x, to.y, 0.0f}, 0.3f)
                         .SetEase(engine::Ease::InOutSine)
                         .SetDelay(0.3f * static_cast<float>(i) + 1.4f)
                         .OnStart([] { PlaySound("whooshOut"); });
        // The last piece leaves last and so arrives last, which makes its arrival the moment to
        // allow dragging. This needs Pieces to have at least kPieceCount children.
        if (i == kPieceCount - 1)
            tween.OnComplete([self] {
                if (self) self->EnableTouchOnPieces(true);
            });
    }
}

void PuzzleController::EnableTouchOnPieces(bool enable) {
    std::vector<shared::touch_manager::DraggableGameObject*> touches;
    for (PuzzlePieceController* piece : puzzlePieceControllers) {
        if (!piece || !piece->TouchController()) continue;
        piece->TouchController()->SetEnabled(enable);
        if (enable) {
            // Taken after the scatter, so a failed drop returns the piece to its corner.
            piece->CacheStartPosition();
            touches.push_back(piece->TouchController());
        }
    }
    if (MultiTouchManagerComponent)
        MultiTouchManagerComponent->SetDraggableGameObjects(enable ? touches : decltype(touches){});
}

void PuzzleController::PuzzleComplete() {
    PuzzleCompleteEvent.Raise();
    EnableTouchOnPieces(false);
}

// Depends on the child order: the background is the first child of the first child.
engine::SpriteRenderer* PuzzleController::Background() const {
    engine::SceneObject& o = Object();
    if (o.ChildCount() == 0 || o.Child(0)->ChildCount() == 0) return nullptr;
    return o.Child(0)->Child(0)->GetComponent<engine::SpriteRenderer>();
}

// The callback runs once for each piece that has an overlay, not once per puzzle, and not at all
// if none has one.
void PuzzleController::FadeOut(std::function<void()> callback) {
    if (engine::SpriteRenderer* bg = Background()) {
        bg->color.a = 1.0f;
        engine::Tween::Alpha(bg, 0.0f, 0.1f);
    }
    if (!Pieces) return;
    for (int i = 0; i < Pieces->ChildCount(); ++i) {
        auto* piece = Pieces->Child(i)->GetComponent<PuzzlePieceController>();
        engine::SpriteRenderer* overlay = piece ? piece->Overlay() : nullptr;
        if (!overlay) continue;
        overlay->color.a = 1.0f;
        auto t = engine::Tween::Alpha(overlay, 0.0f, 1.0f);
        if (callback) t.OnComplete(callback);
    }
}

float PuzzleController::PlayPuzzleCompleteSfx() {
    if (animalSfx.empty()) return 3.0f;
    int i = engine::Runtime::Current().Rng().Range(0, static_cast<int>(animalSfx.size()));
    std::string sound = animalSfx[static_cast<std::size_t>(i)];
    PlaySound(sound);
    // The fade starts after 2 seconds and lasts 1, which is the sum returned below. The name is
    // captured by value because the timer fires after this method has returned.
    animalSoundTimeTrigger.Start(2.0f, [sound] {
        if (AudioManager* audio = AudioManager::Instance()) audio->FadeOut(sound, 1.0f);
    });
    return 1.0f + 2.0f;
}

}  // namespace minigames::mg01_mg02
