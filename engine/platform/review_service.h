#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class ReviewErrorCode { NoError, ErrorRequestingFlow, ErrorLaunchingFlow, StoreAppNotFound };
const char* ReviewErrorName(ReviewErrorCode code);

// What a successful review-flow request hands back for the launch.
struct ReviewInfo {
    std::string token;
};

// An operation of the review service; its owner polls `done` (main thread).
struct ReviewOperation {
    bool done = false;
    ReviewErrorCode error = ReviewErrorCode::NoError;
    std::optional<ReviewInfo> info;
};

// The app store's in-app review: request a flow, then launch it with the returned info. Whether a
// dialog really shows is the store's decision.
class ReviewService {
  public:
    virtual ~ReviewService() = default;
    virtual std::shared_ptr<ReviewOperation> RequestReviewFlow() = 0;
    virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

// No store on this platform: every request completes with "store app not found"; nothing shows.
// The calls are counted and named in order (the headless driver's dumps show them).
class StorelessReviewService : public ReviewService {
  public:
    std::shared_ptr<ReviewOperation> RequestReviewFlow() override;
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) override;

    std::vector<std::string> calls;
};

// For tests: answers requests with `answer` (and a review info when it is NoError).
class RecordingReviewService : public StorelessReviewService {
  public:
    ReviewErrorCode answer = ReviewErrorCode::StoreAppNotFound;
    std::shared_ptr<ReviewOperation> RequestReviewFlow() override;
};

}  // namespace engine
