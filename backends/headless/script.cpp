/*
 * Runs driver scripts line by line. RunScript feeds each line to Execute, which parses the whole
 * line before running any of it, and ExecuteCommand turns each command into driver calls. Plain
 * input commands only mark a frame as pending, so the inputs of one line arrive in the same frame,
 * run once at the end; tap and drag also run frames of their own in between. Setting quit_ ends
 * both the line and the script.
 */
#include <cmath>
#include <istream>
#include <ostream>

#include "backends/headless/driver.h"
#include "backends/headless/object_paths.h"
#include "backends/headless/script_reader.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_element.h"

namespace headless {

// Finds the world point that a tap or drag aims at. On failure `world` is left untouched and
// `error` names the path.
bool Driver::ResolveTarget(const std::string& path, engine::Vec2& world, std::string& error) {
    engine::SceneObject* obj = FindByPath(*runtime_, path);
    if (!obj) {
        error = "no object at path " + path;
        return false;
    }
    if (auto* ui = obj->GetComponent<engine::UiElement>()) {
        // Interface elements are aimed at the centre of their screen rectangle.
        engine::Vec2 centre = ui->ScreenRect().Center();
        engine::Camera* cam = engine::Camera::Main();
        // Input is given in world coordinates, so the screen centre is converted through the main
        // camera. With no camera the screen point is used unchanged.
        world = cam ? cam->ScreenToWorldPoint({centre.x, centre.y, 10}).XY() : centre;
        return true;
    }
    world = obj->transform.Position().XY();
    return true;
}

bool Driver::ExecuteCommand(const ScriptCommand& c, std::string& error, bool& framePending) {
    using Kind = ScriptCommand::Kind;
    switch (c.kind) {
        case Kind::Wait:
            Wait(c.seconds);
            break;
        case Kind::Frames:
            Step(c.frames);
            break;
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
            if (c.kind == Kind::Down) Down(c.finger, c.point);
            if (c.kind == Kind::Move) Move(c.finger, c.point);
            if (c.kind == Kind::Up) Up(c.finger, c.point);
            framePending = true;
            break;
        case Kind::Cancel:
            Cancel(c.finger);
            framePending = true;
            break;
        case Kind::Mouse:
            Mouse(c.action, c.point);
            framePending = true;
            break;
        case Kind::Tap: {
            engine::Vec2 p;
            if (!ResolveTarget(c.path, p, error)) return false;
            // Press, hold and release fall in three successive frames: two are run here and the
            // third is the pending one at the end of the line.
            Down(0, p);
            RunFrame();
            Move(0, p);
            RunFrame();
            Up(0, p);
            framePending = true;
            break;
        }
        case Kind::Drag: {
            engine::Vec2 from, to = c.point;
            double seconds = c.seconds;
            std::string path = c.path;
            // The reading with a duration is preferred when its path names an object. This is
            // decided here and not in the parser, because only the running world knows which
            // objects exist, and earlier commands may have changed them.
            if (!c.pathBeforeSeconds.empty() && FindByPath(*runtime_, c.pathBeforeSeconds)) {
                path = c.pathBeforeSeconds;
                to = c.pointBeforeSeconds;
                seconds = c.secondsAfterPath;
            }
            if (!ResolveTarget(path, from, error)) return false;
            Down(0, from);
            RunFrame();
            // At 60 frames a second 0.5 s gives 30 moves and 0.51 s gives 31. The tiny subtraction
            // keeps a rounding error just above a whole number from adding a frame, and a duration
            // of 0 still makes one move.
            int frames = std::max(1, static_cast<int>(std::ceil(seconds * 60.0 - 1e-6)));
            for (int i = 1; i <= frames; ++i) {
                // Counting from 1 makes t reach 1 on the last step, so the finger is at the end
                // point before it is released.
                float t = static_cast<float>(i) / static_cast<float>(frames);
                Move(0, from + (to - from) * t);
                RunFrame();
            }
            Up(0, to);
            framePending = true;
            break;
        }
        case Kind::Key:
            BackKey();
            framePending = true;
            break;
        case Kind::Size:
            runtime_->SetScreenSize(c.width, c.height);
            break;
        case Kind::Dump:
            // Without an output no dump is made at all, so the log is not emptied either. The
            // flush lets a program reading the output see each dump at once.
            if (dumpOut) *dumpOut << DumpLine(Dump(c.path)) << "\n" << std::flush;
            break;
        case Kind::Shot:
            if (!Screenshot(c.path, error)) return false;
            break;
        case Kind::Quit:
            quit_ = true;
            break;
    }
    return true;
}

bool Driver::Execute(const std::string& line, std::string& error) {
    // Whatever goes wrong inside a command ends as this line's error, never as an abort.
    try {
        std::vector<ScriptCommand> commands;
        if (!ReadScriptLine(line, commands, error)) return false;
        bool framePending = false;
        for (const ScriptCommand& c : commands) {
            // A failing command ends the line: those before it have already taken effect, but the
            // pending frame is not run.
            if (!ExecuteCommand(c, error, framePending)) return false;
            // The commands after a quit are dropped, and so is the pending frame below.
            if (quit_) break;
        }
        if (framePending && !quit_) RunFrame();
        return true;
    } catch (const std::exception& e) {
        error = std::string("cannot run the line: ") + e.what();
    } catch (...) {
        error = "cannot run the line";
    }
    return false;
}

int Driver::RunScript(std::istream& in, std::ostream& out, std::ostream& err) {
    dumpOut = &out;
    std::string line;
    int number = 0;
    while (!quit_ && std::getline(in, line)) {
        ++number;
        std::string error;
        if (!Execute(line, error)) {
            err << "script line " << number << ": " << error << "\n";
            return 2;
        }
    }
    // getline fails both at the end of the input and on a read error; bad() tells them apart. The
    // line that could not be read was never counted, hence the + 1.
    if (in.bad()) {
        err << "script line " << number + 1 << ": the script cannot be read further\n";
        return 2;
    }
    return 0;
}

}  // namespace headless
