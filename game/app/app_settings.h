#pragma once

#include <string>

#include "game/app/build_config.h"

// Build-wide switches. `debugEnabled` may also be switched on at start-up by the --debug option,
// before anything reads it.
struct AppSettings {
    static inline bool debugEnabled = BuildConfig::kDebugEnabled;
    static inline bool backgroundMusicEnabled = BuildConfig::kBackgroundMusicEnabled;
    static inline const std::string RateMeLink = BuildConfig::kRateMeLink;
};
