#include "game/parents/in_app_rate_me.h"

#include <nlohmann/json.hpp>

#include "engine/platform/platform.h"

void InAppRateMe::OnEnable() {
    engine::KeyValueStore& settings = engine::Platform::Get().settings;
    int v = settings.GetInt(kSettingKey, 0);
    int r = v % 2;
    if (r == 0) RequestReview();
    settings.SetInt(kSettingKey, r + 1);
}

void InAppRateMe::RequestReview() {
    StartSequence(ReviewFlow());
}

engine::Sequence InAppRateMe::ReviewFlow() {
    engine::ReviewService& reviews = engine::Platform::Get().Reviews();
    std::shared_ptr<engine::ReviewOperation> request = reviews.RequestReviewFlow();
    // The answer is read from the next frame on, as a store reports it later.
    // (The wait's condition holds a plain pointer: the frame's own shared_ptr keeps it alive.)
    const engine::ReviewOperation* op = request.get();
    co_await engine::Until([op] { return op->done; });
    if (request->error != engine::ReviewErrorCode::NoError || !request->info) co_return;
    reviews.LaunchReviewFlow(*request->info);  // its outcome is not used
}

void InAppRateMe::Describe(nlohmann::json& f) const {
    engine::Platform& platform = engine::Platform::Get();
    f["inAppRateShown"] = platform.settings.GetInt(kSettingKey, 0);
    if (auto* storeless = dynamic_cast<engine::StorelessReviewService*>(platform.reviews.get()))
        f["reviewCalls"] = storeless->calls;
}
