#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The one logger. Information and warnings are the debug log and are kept only while it is
// switched on; errors are always written, so that a missing asset or a bad file is never silent.
class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    static void SetDebugEnabled(bool on);
    static bool DebugEnabled();

    // Extra receiver of every written line (the headless driver's dump uses it). One at a time.
    static void SetSink(Sink sink);
    // Whether lines also go to standard error (on by default).
    static void SetEcho(bool on);
};

}  // namespace engine
