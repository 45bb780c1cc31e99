/*
 * Supplies review services that never contact a store: each call is logged by name and returns a
 * new operation that is already done.
 */
#include "engine/platform/review_service.h"

namespace engine {

const char* ReviewErrorName(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError:
            return "no error";
        case ReviewErrorCode::ErrorRequestingFlow:
            return "error requesting flow";
        case ReviewErrorCode::ErrorLaunchingFlow:
            return "error launching flow";
        case ReviewErrorCode::StoreAppNotFound:
            return "store app not found";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "unknown";
}

std::shared_ptr<ReviewOperation> StorelessReviewService::RequestReviewFlow() {
    calls.push_back("RequestReviewFlow");
    auto op = std::make_shared<ReviewOperation>();
    op->done = true;
    op->error = ReviewErrorCode::StoreAppNotFound;
    return op;
}

std::shared_ptr<ReviewOperation> StorelessReviewService::LaunchReviewFlow(const ReviewInfo&) {
    calls.push_back("LaunchReviewFlow");
    auto op = std::make_shared<ReviewOperation>();
    // The error keeps its default NoError, so a launch completes as a success although nothing is
    // shown.
    op->done = true;
    return op;
}

std::shared_ptr<ReviewOperation> RecordingReviewService::RequestReviewFlow() {
    calls.push_back("RequestReviewFlow");
    auto op = std::make_shared<ReviewOperation>();
    op->done = true;
    op->error = answer;
    // Info stays empty on an error, so callers must check it before launching. The launch itself
    // is inherited and logs to the same list.
    if (answer == ReviewErrorCode::NoError) op->info = ReviewInfo{"review-info"};
    return op;
}

}  // namespace engine
