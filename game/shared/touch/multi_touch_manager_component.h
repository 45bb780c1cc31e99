#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/shared/touch/draggable_game_object.h"

namespace minigames::shared::touch_manager {

// Binds each finger to at most one draggable item and forwards begin, move and end of its drag.
// Every frame it walks the touches in report order (the mouse does not stand in). A finger that
// holds nothing hit-tests on every began or moved event, so sliding onto a free item picks it up;
// an item held by one finger cannot be taken by another. A stationary phase changes nothing; a
// canceled one ends the drag like a lift (otherwise the item would stay held, out of reach of every
// other finger, until the same finger id happened to touch again).
class MultiTouchManagerComponent : public engine::Component {
  public:
    struct Pair {
        int fingerId = 0;
        IDraggableGameObject* item = nullptr;
    };

    engine::Camera* mainCamera = nullptr;
    std::string draggableGameObjectsTag = "draggable";

    const std::vector<DraggableGameObject*>& DraggableGameObjects() const { return draggableGameObjects_; }
    // An empty list means nothing can be picked up. Pairs already made are kept.
    void SetDraggableGameObjects(const std::vector<DraggableGameObject*>& items) {
        draggableGameObjects_.assign(items.begin(), items.end());  // keeps the list's storage
    }
    // The same list built in place, keeping its storage: changing it during play allocates nothing.
    void ClearDraggableGameObjects() { draggableGameObjects_.clear(); }
    void AddDraggableGameObject(DraggableGameObject* item) { draggableGameObjects_.push_back(item); }
    const std::vector<Pair>& ActiveDraggableGameObjectByFingerIdList() const { return active_; }

    void HandleTouch(int touchFingerId, engine::Vec3 touchPosition, engine::TouchPhase touchPhase);
    DraggableGameObject* FindLinkedDraggableGameObject(const engine::SceneObject* touchedGameObject) const;
    bool IsTouchedGameObjectAlreadyInActiveList(const IDraggableGameObject* touched) const;
    IDraggableGameObject* FindActiveDraggableGameObjectByFingerId(int fingerId) const;
    void RemoveFromActiveDraggableGameObjectsByFingerId(int fingerId);
    // No end-of-drag call is made; the still-down finger hit-tests again on its next move.
    void RemoveFromActiveDraggableGameObjectsByGameObject(const DraggableGameObject* item);
    void ClearAllActiveDraggableGameObjects() { active_.clear(); }

    void Describe(nlohmann::json& fields) const override;

  protected:
    void Awake() override;
    void Update() override;

  private:
    std::vector<DraggableGameObject*> draggableGameObjects_;
    std::vector<Pair> active_;
};

}  // namespace minigames::shared::touch_manager
