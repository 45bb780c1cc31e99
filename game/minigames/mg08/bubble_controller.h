#pragma once

#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/object.h"

namespace minigames::mg08 {

class CupcakeController;

// The customer's thought bubble: it shows the wanted cupcake with all its toppings, and pops up
// ("bubble_show") or shrinks away ("bubble_hide").
class BubbleController : public engine::Component {
  public:
    static constexpr float kDropPerTopping = 0.3f;

    CupcakeController* cupcakeController = nullptr;
    engine::Animator* animator = nullptr;

    // The bubble's cupcake gets the toppings (all shown) and sits 0.3 lower per topping, so that
    // the whole stack stays inside the bubble.
    void SetCupcake(const std::vector<int>& toppingsList);
    // Instant: the state's end pose at once. Otherwise showing pops with "spawnPop".
    void ShowBubble(bool show, bool instant);
    bool Shown() const { return shown_; }

  private:
    bool shown_ = false;
};

}  // namespace minigames::mg08
