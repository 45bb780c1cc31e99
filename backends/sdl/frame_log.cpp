#include "backends/sdl/frame_log.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/file_io.h"

namespace sdlapp {
namespace {
constexpr std::size_t kMaxFrames = 60 * 60 * 30;  // half an hour at 60 frames per second
}

FrameLog::FrameLog() : start_(SDL_GetPerformanceCounter()) {}

bool FrameLog::Open(const std::string& path) {
    std::string error;
    if (!engine::WriteTextFileAtomic(path, "", &error)) {
        engine::Log::Error("frame log: " + error);
        return false;
    }
    path_ = path;
    entries_.reserve(kMaxFrames);
    return true;
}

void FrameLog::Presented(const engine::Runtime& runtime) {
    if (path_.empty() || entries_.size() >= kMaxFrames) return;
    Entry e;
    e.ms = 1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - start_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
    e.frame = runtime.FrameCount();
    const engine::Scene* active = runtime.ActiveScene();
    const std::string& name = active ? active->Name() : lastScene_;
    if (name != lastScene_ || entries_.empty()) {
        lastScene_ = name;
        scenes_.push_back(name);
        e.scene = static_cast<int>(scenes_.size()) - 1;
    }
    entries_.push_back(e);
}

void FrameLog::Write() {
    if (path_.empty()) return;
    std::string text;
    text.reserve(entries_.size() * 24);
    char line[64];
    for (const Entry& e : entries_) {
        std::snprintf(line, sizeof line, "%.3f %llu", e.ms, e.frame);
        text += line;
        if (e.scene >= 0) text += " " + (scenes_[e.scene].empty() ? std::string("-") : scenes_[e.scene]);
        text += '\n';
    }
    std::string error;
    if (!engine::WriteTextFileAtomic(path_, text, &error)) engine::Log::Error("frame log: " + error);
}

}  // namespace sdlapp
