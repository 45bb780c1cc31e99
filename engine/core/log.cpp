/*
 * Writes log lines to standard error and to an optional sink, both through Emit. Write stops early
 * while the debug switch is off; SetupError skips that test.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine {
namespace {
bool gDebugEnabled = false;
bool gEcho = true;
Log::Sink gSink;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}

void Emit(LogLevel level, std::string_view text) {
    // The view need not end in a NUL, so its length is passed as the precision.
    if (gEcho) std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    if (gSink) gSink(level, text);
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    if (!gDebugEnabled) return;
    Emit(level, text);
}

void Log::SetupError(std::string_view text) {
    Emit(LogLevel::Error, text);
}

void Log::SetDebugEnabled(bool on) {
    gDebugEnabled = on;
}
bool Log::DebugEnabled() {
    return gDebugEnabled;
}
void Log::SetSink(Sink sink) {
    // An empty sink removes the receiver.
    gSink = std::move(sink);
}
void Log::SetEcho(bool on) {
    gEcho = on;
}

}  // namespace engine
