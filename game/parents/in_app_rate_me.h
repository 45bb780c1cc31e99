#pragma once

#include <memory>

#include "engine/core/object.h"

namespace engine {
struct ReviewOperation;
}

// Asks the store for its in-app review on every other activation of its object (1st, 3rd, ...),
// counted across runs in the setting "inAppRateShown". Every error of the store is ignored.
class InAppRateMe : public engine::Component {
  public:
    static constexpr const char* kSettingKey = "inAppRateShown";

    void RequestReview();
    void Describe(nlohmann::json& fields) const override;

  protected:
    void OnEnable() override;

  private:
    engine::Sequence ReviewFlow();
};
