#include "engine/platform/platform.h"

#include <ctime>

#include "engine/core/runtime.h"

namespace engine {

Platform& Platform::Get() {
    return Runtime::Current().Service<Platform>();
}

long Clock::LocalOffsetSeconds(std::chrono::system_clock::time_point utc) const {
    std::time_t t = std::chrono::system_clock::to_time_t(utc);
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_gmtoff;
}

}  // namespace engine
