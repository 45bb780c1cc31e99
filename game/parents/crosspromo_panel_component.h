#pragma once

#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/parents/crosspromo_configuration.h"
#include "game/parents/crosspromo_service.h"

class CrosspromoAnimatorComponent;
class CrosspromoTopComponent;

// The cross-promotion of the overlay: rotates the promoted app at every show and reports clicks
// (with the store link) through CrosspromoClickedEvent; the overlay puts the child lock in front.
class CrosspromoPanelComponent : public engine::Component {
  public:
    std::shared_ptr<const CrosspromoConfiguration> crosspromoConfiguration;
    engine::Ref<CrosspromoTopComponent> crosspromoTopComponent;
    engine::Ref<CrosspromoAnimatorComponent> crosspromoAnimatorComponent;
    engine::Event<const std::string&> CrosspromoClickedEvent;

    void SetCrosspromoTopVisible(bool setVisible, bool instant);
    void SetCrosspromoTopInteractable(bool interactable);
    bool ShowConditionValid() const;
    bool IsCrosspromoVisible() const { return isCrosspromoVisible_; }
    CrosspromoService* Service() const { return crosspromoService_.get(); }
    void Describe(nlohmann::json& fields) const override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::unique_ptr<CrosspromoService> crosspromoService_;
    engine::Event<const std::string&>::Token topToken_ = 0;
    bool isCrosspromoVisible_ = false;
};
