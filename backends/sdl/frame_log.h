#pragma once

#include <SDL.h>

#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace sdlapp {

// Records when each frame was presented, for measuring stalls (`--frame-log FILE`). Entries go
// into memory reserved up front (no allocation per frame) and are written when the run ends:
// one line per frame, "<ms since launch> <frame> <active scene> <update ms> <draw ms> <present ms>"
// (the scene is "=" on frames where it did not change): the time spent running the frame, building
// and drawing the draw list (with the picture uploads), and presenting. Recording stops quietly
// once the reserved room is full.
class FrameLog {
  public:
    FrameLog();
    // Starts recording; the launch time is now. False when the file cannot be written.
    bool Open(const std::string& path);
    bool Recording() const { return !path_.empty(); }
    enum class Stage { Start, Updated, Drawn };
    void Mark(Stage stage);
    void Presented(const engine::Runtime& runtime);
    // Writes the file (atomically); called once when the window closes.
    void Write();

  private:
    struct Entry {
        double ms = 0;
        unsigned long long frame = 0;
        int scene = -1;  // index into scenes_ when the active scene changed on this frame
        float updateMs = 0, drawMs = 0, presentMs = 0;
    };
    Uint64 marks_[3] = {0, 0, 0};
    std::string path_;
    Uint64 start_ = 0;
    std::vector<Entry> entries_;
    std::vector<std::string> scenes_;
    std::string lastScene_;
};

}  // namespace sdlapp
