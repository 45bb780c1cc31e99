// The session file chain: the file's text through Base64, the UTF-8 check and the JSON reader to a
// session, and back; Base64 and the UTF-8 repair on their own; the first-start date from any clock.
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "engine/core/runtime.h"
#include "engine/platform/base64.h"
#include "engine/platform/platform.h"
#include "fuzz/fuzz_check.h"
#include "game/app/app_session.h"

namespace {
class FixedClock : public engine::Clock {
  public:
    std::chrono::system_clock::time_point now;
    std::chrono::system_clock::time_point NowUtc() const override { return now; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (bool base64 : {true, false}) {
        AppSession session;
        std::string error;
        if (!SaveSystem::ParseSessionText(text, base64, session, error)) {
            FUZZ_CHECK(!error.empty());
            continue;
        }
        // What was read is written and read back the same.
        std::string json = SaveSystem::ToCompactJson(session);
        std::string file = base64 ? engine::Base64Encode(json) : json;
        AppSession again;
        FUZZ_CHECK(SaveSystem::ParseSessionText(file, base64, again, error));
        FUZZ_CHECK(again.firstTimeOpenDate == session.firstTimeOpenDate);
    }
    std::string decoded;
    FUZZ_CHECK(engine::Base64Decode(engine::Base64Encode(text), decoded) && decoded == text);
    if (engine::Base64Decode(text, decoded)) {
        std::string again;
        FUZZ_CHECK(engine::Base64Decode(engine::Base64Encode(decoded), again) && again == decoded);
    }
    const std::string repaired = engine::ToValidUtf8(text);
    FUZZ_CHECK(engine::IsValidUtf8(repaired));
    if (engine::IsValidUtf8(text)) FUZZ_CHECK(repaired == text);

    // The date: any instant the clock may give makes a negative number with the local mark.
    static engine::Runtime runtime;  // the platform services live in a runtime
    static auto clock = std::make_shared<FixedClock>();
    std::int64_t ns = 0;
    if (size > 0) std::memcpy(&ns, data, size < sizeof(ns) ? size : sizeof(ns));
    clock->now = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::nanoseconds(ns)));
    engine::Platform::Get().clock = clock;
    FUZZ_CHECK(TicksNowLocalMark() < 0);
    return 0;
}
