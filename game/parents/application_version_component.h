#pragma once

#include <string>

#include "engine/core/object.h"

namespace engine {
class Text;
}

// Writes "ver. <app version> <year>" into its text when created; the year is the device's, but
// never less than 2022.
class ApplicationVersionComponent : public engine::Component {
  public:
    static constexpr int kMinimumYear = 2022;
    engine::Ref<engine::Text> targetText;

    static std::string VersionLine(const std::string& version, int year);
    // The current local year from the platform's clock.
    static int CurrentYear();

  protected:
    void Awake() override;
};
