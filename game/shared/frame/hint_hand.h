#pragma once

#include <functional>
#include <optional>

#include "engine/core/object.h"

namespace minigames::shared::frame {

// Where the hand starts (on the item) and where it glides to (the item's goal), world points.
struct HintMove {
    engine::Vec3 start;
    engine::Vec3 goal;
};

// How StartHint(b) treats repeated calls.
enum class HintVariant {
    // true restarts and sets the flag; false acts only while the flag is set.
    RestartWithFlag,
    // true restarts; false stops and hides the hand.
    Restart,
    // As Restart, but false does nothing while no sequence was ever started.
    RestartSinceFirst,
    // A call equal to the flag does nothing (a second true does not restart the idle wait).
    Idempotent,
};

// The idle hint hand every minigame shows: after `hintWaitTime` idle seconds (3, then 8 once a hint
// has shown) the hand appears on the next item, glides to its goal, hides for 0.5 s, glides again,
// hides, waits and starts over. The minigame says which item and goal (`chooseMove`); no move ends
// the sequence quietly. The sequence runs on the owner component and dies with it.
class HintHand {
  public:
    static constexpr float kFirstWait = 3.0f;
    static constexpr float kLaterWait = 8.0f;

    engine::Ref<engine::SceneObject> hintHand;
    float hintWaitTime = kFirstWait;
    bool hintActive = false;
    float glideTime = 0.9f;
    HintVariant variant = HintVariant::RestartWithFlag;
    std::function<std::optional<HintMove>()> chooseMove;

    void Bind(engine::Component* owner, engine::SceneObject* hand, HintVariant v, float glide,
              std::function<std::optional<HintMove>()> choose);
    void StartHint(bool b);
    bool Running() const { return static_cast<bool>(hintCoroutine_); }
    bool Bound() const { return owner_ != nullptr; }
    // Half the width of the hand's picture: the start offset that puts the fingertip on the item.
    float HalfHandWidth() const;

  private:
    engine::Sequence HintTimer();
    void Stop();
    void HideHand();

    engine::Component* owner_ = nullptr;
    engine::SequenceHandle hintCoroutine_;
    bool everStarted_ = false;
};

}  // namespace minigames::shared::frame
