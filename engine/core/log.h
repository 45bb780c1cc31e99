#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The one logger. Its three levels are the debug log, written only while it is switched on (the
// debug switch or --debug): a recoverable problem (a missing asset, a bad file replaced by defaults)
// is an error line there and nothing is shown to the player. SetupError is for the few problems that
// stop the program doing what was asked of it (no display, no window, an unknown start scene given
// on the command line): those are written whether the debug log is on or not.
class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);
    static void SetupError(std::string_view text);

    static void SetDebugEnabled(bool on);
    static bool DebugEnabled();

    // Extra receiver of every written line (the headless driver's dump uses it). One at a time.
    static void SetSink(Sink sink);
    // Whether lines also go to standard error (on by default).
    static void SetEcho(bool on);
};

}  // namespace engine
