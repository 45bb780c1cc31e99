/*
 * Finds the bin's front picture on waking and dresses it in the chosen colour.
 */
#include "game/minigames/mg04/bin_controller.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace minigames::mg04 {

void BinController::Awake() {
    // Recorded before a drag can swell the bin, so the touch controller has a true resting size to
    // return to.
    defaultScale_ = Object().transform.LocalScale();
    if (Object().ChildCount() > 0)
        if (engine::SceneObject* f = Object().Child(0)->FindChild("front"))
            front_ = f->GetComponent<engine::SpriteRenderer>();
}

// With five sprites an id of 9 becomes 4; with none it becomes 0 and the picture stays. A missing
// tint leaves the current colour alone.
void BinController::SetColor(int id) {
    const int count = static_cast<int>(frontColorSprites.size());
    colorId_ = count > 0 ? std::clamp(id, 0, count - 1) : 0;
    if (!front_ || count == 0) return;
    const auto i = static_cast<std::size_t>(colorId_);
    front_->sprite = frontColorSprites[i];
    if (i < frontColorTints.size()) front_->color = frontColorTints[i];
}

void BinController::Describe(nlohmann::json& fields) const {
    fields["colorId"] = colorId_;
}

}  // namespace minigames::mg04
