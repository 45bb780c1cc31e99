/*
 * Joins the platform's app version to the device's local year and writes that line into the target
 * text on waking.
 */
#include "game/parents/application_version_component.h"

#include <algorithm>
#include <chrono>

#include "engine/platform/platform.h"
#include "engine/ui/text.h"

std::string ApplicationVersionComponent::VersionLine(const std::string& version, int year) {
    return "ver. " + version + " " + std::to_string(std::max(year, kMinimumYear));
}

int ApplicationVersionComponent::CurrentYear() {
    const engine::Platform& platform = engine::Platform::Get();
    auto now = platform.clock->NowUtc();
    // The offset is added before rounding down to days, so the year changes at local midnight, not
    // at UTC midnight.
    auto local = now + std::chrono::seconds(platform.clock->LocalOffsetSeconds(now));
    std::chrono::year_month_day ymd{std::chrono::floor<std::chrono::days>(local)};
    return static_cast<int>(ymd.year());
}

void ApplicationVersionComponent::Awake() {
    if (targetText) targetText->text = VersionLine(engine::Platform::Get().app.version, CurrentYear());
}
