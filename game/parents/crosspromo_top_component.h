#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/parents/crosspromo_configuration.h"

namespace engine {
class Button;
class UiImage;
struct Sprite;
}  // namespace engine

// The cross-promotion button at the top of the map: shows the promoted app's icon; a click raises
// CrosspromoTopClicked with its store link (nothing when the link is empty).
class CrosspromoTopComponent : public engine::Component {
  public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::UiImage> icon;
    engine::Event<const std::string&> CrosspromoTopClicked;

    void SetCrosspromoItem(const CrosspromoItemData& crosspromoDataItem);
    void SetInteractable(bool enable);
    void SetIcon(const engine::Sprite* newIcon);
    const CrosspromoItemData& CurrentItem() const { return currentCrosspromoDataItem_; }
    void Describe(nlohmann::json& fields) const override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Clicked();
    CrosspromoItemData currentCrosspromoDataItem_;
    engine::Event<>::Token clickToken_ = 0;
};
