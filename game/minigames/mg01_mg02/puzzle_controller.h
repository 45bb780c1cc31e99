#pragma once

#include <string>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/app/time_trigger.h"
#include "game/minigames/mg01_mg02/animal.h"
#include "game/minigames/mg01_mg02/puzzle_piece_controller.h"
#include "game/shared/touch/multi_touch_manager_component.h"

namespace minigames::mg01_mg02 {

// One four-piece picture puzzle: shows its animal, scatters the pieces to the four corners, counts
// the pieces still to place and fades its board and outlines once complete.
class PuzzleController : public engine::Component {
  public:
    static constexpr int kPieceCount = 4;

    engine::SceneObject* Pieces = nullptr;  // its children in order are the pieces
    std::vector<Animal> Animals;
    int AnimalType = 0;
    std::vector<std::string> animalSfx;
    std::vector<PuzzlePieceController*> puzzlePieceControllers;
    TimeTrigger animalSoundTimeTrigger;
    engine::Event<> PuzzleCompleteEvent;

    shared::touch_manager::MultiTouchManagerComponent* MultiTouchManagerComponent = nullptr;
    int AnimalId() const { return animalId_; }
    int PiecesToSort = kPieceCount;

    void SetAnimal(int id);
    void RandomizeSortPositions();
    void EnableTouchOnPieces(bool enable);
    void PuzzleComplete();
    void FadeOut(engine::Callback<void()> callback);
    // Plays one of the animal's sounds and fades it 2 s later over 1 s; the seconds to wait.
    float PlayPuzzleCompleteSfx();
    // The background board (first child's first child).
    engine::SpriteRenderer* Background() const;

  protected:
    void OnEnable() override { SetAnimal(AnimalType); }
    void Start() override;
    void Update() override { animalSoundTimeTrigger.Update(); }

  private:
    int animalId_ = 0;
};

}  // namespace minigames::mg01_mg02
