#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace headless {

// The longest wait one script command may ask for (one day of game time), and the longest drag.
inline constexpr double kMaxScriptWaitSeconds = 86400.0;
inline constexpr double kMaxScriptDragSeconds = 3600.0;

// One command of a driver script, read and checked but not run.
struct ScriptCommand {
    enum class Kind { Wait, Frames, Down, Move, Up, Cancel, Mouse, Tap, Drag, Key, Size, Dump, Shot, Quit };
    Kind kind = Kind::Quit;
    int finger = 0;
    int frames = 0;        // frames
    double seconds = 0.0;  // wait, drag
    int width = 0;         // size
    int height = 0;        // size
    engine::Vec2 point;    // down, move, up, mouse, drag's end
    std::string action;    // mouse: down, move or up
    std::string path;      // tap, drag, dump (empty: the whole world); shot: the file
    // drag only: when the words before X Y could also be read as PATH X Y SECONDS, the path that
    // reading gives (`path` is then the one with the default duration). The driver takes the one
    // that names an object.
    std::string pathBeforeSeconds;
    engine::Vec2 pointBeforeSeconds;
    double secondsAfterPath = 0.0;
};

// Reads one script line: `#` starts a comment, commands joined by " ; " share one frame. Object
// paths may hold spaces (`dump Menu/Main Camera`). False with a message for a line that cannot be
// run; every number is checked against its range here, so running a command cannot overflow.
bool ReadScriptLine(const std::string& line, std::vector<ScriptCommand>& out, std::string& error);

}  // namespace headless
