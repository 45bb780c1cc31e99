#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace monkey {

// What must hold in every frame however the game is touched; Check() runs after each frame and
// returns the breaks it found in it.
// - No item stays held once every finger has lifted (two frames later, counted while the game
//   takes input, not behind a loading cover): no multi-touch manager keeps a finger's item, no
//   single-touch item keeps the focus.
// - Every item a finger held, if it can still be picked up, can be reached on the screen (a quarter
//   of its box at least) once every finger has been lifted for `kSettleSeconds` (it went back to
//   its start or to its place).
// - The parents menu never opens and no link opens (both wait behind the child lock).
class Invariants {
  public:
    static constexpr double kSettleSeconds = 4.0;

    std::vector<std::string> Check();

    // Figures for the summary: how often the lock was opened and how many two-digit answers it got.
    int LockOpenings() const { return lockOpenings_; }
    int LockAnswers() const { return lockAnswers_; }
    int LockSolves() const { return lockSolves_; }
    int ItemsChecked() const { return itemsChecked_; }

  private:
    void WatchItems(bool collectHeld, std::vector<std::string>& breaks);
    void CheckAtRest(std::vector<std::string>& breaks);
    void WatchParents(std::vector<std::string>& breaks);

    int liftedFrames_ = 0;
    bool heldReported_ = false;
    std::vector<engine::Ref<engine::SceneObject>> touched_;  // items held since the last rest check
    std::size_t linksSeen_ = 0;
    bool lockWasOpen_ = false;
    std::size_t lastEntryLength_ = 0;
    int lockOpenings_ = 0;
    int lockAnswers_ = 0;
    int lockSolves_ = 0;
    int itemsChecked_ = 0;
};

}  // namespace monkey
