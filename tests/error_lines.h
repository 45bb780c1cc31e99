#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"

namespace testutil {

// Collects the error lines written while it lives (they are the debug log's, so it is switched on;
// the echo to the terminal is off meanwhile).
class ErrorLines {
  public:
    ErrorLines() {
        engine::Log::SetDebugEnabled(true);
        engine::Log::SetEcho(false);
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error) lines.emplace_back(text);
        });
    }
    ~ErrorLines() {
        engine::Log::SetSink(nullptr);
        engine::Log::SetEcho(true);
        engine::Log::SetDebugEnabled(false);
    }
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;

    // How many lines contain `part`.
    int CountContaining(const std::string& part) const {
        int n = 0;
        for (const std::string& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
    bool Mentions(const std::string& part) const { return CountContaining(part) > 0; }

    std::vector<std::string> lines;
};

}  // namespace testutil
