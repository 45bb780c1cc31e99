/*
 * Collects per-frame timings in memory and turns them into text at the end of the run. A
 * successful Open sets the path, and the other methods do nothing without it. Within a frame, Mark
 * stamps the stages in order and Presented turns the stamps into durations, so it has to come
 * last.
 */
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
    // Writing an empty file shows at once whether the path works, instead of after the whole run;
    // it also replaces earlier contents.
    if (!engine::WriteTextFileAtomic(path, "", &error)) {
        engine::Log::Error("frame log: " + error);
        return false;
    }
    path_ = path;
    entries_.reserve(kMaxFrames);
    return true;
}

void FrameLog::Mark(Stage stage) {
    // Stamps are not cleared between frames, so each frame has to mark all its stages again.
    if (!path_.empty()) marks_[static_cast<int>(stage)] = SDL_GetPerformanceCounter();
}

void FrameLog::Presented(const engine::Runtime& runtime) {
    if (path_.empty() || entries_.size() >= kMaxFrames) return;
    const Uint64 now = SDL_GetPerformanceCounter();
    const double perMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
    auto between = [&](Uint64 a, Uint64 b) {
        // A missing or out-of-order stamp counts as 0 ms, which also keeps the unsigned
        // subtraction from wrapping.
        return a && b > a ? static_cast<float>((b - a) / perMs) : 0.0f;
    };
    Entry e;
    e.ms = static_cast<double>(now - start_) / perMs;
    e.updateMs = between(marks_[0], marks_[1]);
    e.drawMs = between(marks_[1], marks_[2]);
    e.presentMs = between(marks_[2], now);
    e.frame = runtime.FrameCount();
    const engine::Scene* active = runtime.ActiveScene();
    // With no active scene the last name is kept, so the gap does not count as a scene change.
    const std::string& name = active ? active->Name() : lastScene_;
    if (name != lastScene_ || entries_.empty()) {
        lastScene_ = name;
        scenes_.push_back(name);
        // Frames in scenes A, A, B store 0, -1, 1, which Write prints as A, =, B.
        e.scene = static_cast<int>(scenes_.size()) - 1;
    }
    entries_.push_back(e);
}

void FrameLog::Write() {
    if (path_.empty()) return;
    std::string text;
    text.reserve(entries_.size() * 24);
    char line[96];
    for (const Entry& e : entries_) {
        std::snprintf(line, sizeof line, "%.3f %llu ", e.ms, e.frame);
        text += line;
        // An unnamed scene becomes "-" so that the line keeps its number of columns.
        text += e.scene < 0                ? std::string("=")
                : scenes_[e.scene].empty() ? std::string("-")
                                           : scenes_[e.scene];
        std::snprintf(line, sizeof line, " %.2f %.2f %.2f\n", e.updateMs, e.drawMs, e.presentMs);
        text += line;
    }
    std::string error;
    if (!engine::WriteTextFileAtomic(path_, text, &error)) engine::Log::Error("frame log: " + error);
}

}  // namespace sdlapp
