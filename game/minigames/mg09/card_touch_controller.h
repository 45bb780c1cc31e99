#pragma once

#include <array>

#include "engine/core/object.h"

namespace engine {
class Camera;
}

namespace minigames::mg09 {

class CardShapeGroupComponent;

// The taps of one card group, with every finger: a touch that begins on a card presses it (its
// first child's first child squashes to 0.97); a touch that ends over a card turns that card,
// whichever card it began on. Disabled while the group deals, and from a second open card until
// the pair is judged. The mouse is not read (the desktop backend reports it as a finger).
class CardTouchController : public engine::Component {
  public:
    static constexpr const char* kCardTag = "mg09_card";
    static constexpr float kPressedScale = 0.97f;
    static constexpr int kMaxFingers = 10;

    // Scene data.
    CardShapeGroupComponent* cardShapeGroupComponent = nullptr;
    engine::Camera* mainCamera = nullptr;

    bool mobile = false;
    bool isCurrentEventSystemNotNull = false;
    // The card pressed by the last touch that began on a card, or none.
    engine::Ref<engine::SceneObject> touchBeganGameObject;

    // The card whose collider is top-most at a screen point, or null.
    engine::SceneObject* CardAt(engine::Vec2 screen) const;
    // How many cards are pressed right now.
    int PressedCount() const;
    void Describe(nlohmann::json& fields) const override;

  protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

  private:
    // Each finger remembers its own pressed card, so that no card stays squashed when several
    // fingers press at once, when a touch is canceled or when the handler is switched off.
    struct Press {
        int fingerId = -1;
        engine::Ref<engine::SceneObject> card;
    };
    void PressCard(int fingerId, engine::SceneObject* card);
    void ReleaseCard(int fingerId);
    static void SetPressed(engine::SceneObject* card, bool pressed);

    std::array<Press, kMaxFingers> presses_{};
};

}  // namespace minigames::mg09
