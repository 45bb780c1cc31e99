#pragma once

#include "engine/core/object.h"

namespace minigames::mg13 {

class AeroplaneComponent;
class SortItemTouchComponent;
class SpineSkyFriendController;

// One sky friend to sort: its colour and kind, where it returns after a miss, and the aeroplane of
// its colour in this round.
class SortItemComponent : public engine::Component {
  public:
    static constexpr int kColorCount = 5;
    static constexpr int kKindCount = 3;
    static constexpr float kFrontZ = -10.0f;

    // Scene data.
    SpineSkyFriendController* spineSkyFriendController = nullptr;
    engine::SceneObject* root = nullptr;  // the skeleton's object
    SortItemTouchComponent* sortItemTouchComponent = nullptr;

    float defaultZ = 0.0f;
    engine::Vec3 StartPosition;
    AeroplaneComponent* MatchingAeroplaneComponent = nullptr;

    SortItemTouchComponent* TouchComponent() const { return sortItemTouchComponent; }
    int ColorId() const { return colorId_; }
    int ItemId() const { return itemId_; }

    // Colour 0 .. 4 and kind 0 .. 2 (both clamped): the skin "color{colour + 1}_friend{kind + 1}".
    void SetColor(int color, int type);
    // In front of everything while dragged (local z -10), back to its own depth otherwise.
    void ToFront(bool b);
    void CacheStartPosition() { StartPosition = GetTransform().Position(); }
    // World heights of the top and bottom of the friend's drawn skeleton.
    float TopWorldSpineY() const;
    float BottomWorldSpineY() const;
    void SetSortingOrder(int id);

    void Describe(nlohmann::json& fields) const override;

  protected:
    void OnEnable() override;

  private:
    float WorldSpineY(bool top) const;

    int colorId_ = 0;
    int itemId_ = 0;
};

}  // namespace minigames::mg13
