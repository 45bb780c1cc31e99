#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

#include "backends/headless/driver.h"
#include "backends/headless/object_paths.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_element.h"

namespace headless {
namespace {

std::vector<std::string> SplitWords(const std::string& s) {
    std::vector<std::string> words;
    std::istringstream in(s);
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

bool ParseFloat(const std::string& s, float& out) {
    try {
        size_t used = 0;
        out = std::stof(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

bool ParseInt(const std::string& s, int& out) {
    try {
        size_t used = 0;
        out = std::stoi(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

// The line split at " ; " into commands.
std::vector<std::string> SplitCommands(const std::string& line) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t at = line.find(" ; ", start);
        parts.push_back(line.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 3;
    }
    return parts;
}

}  // namespace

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
        world = cam ? cam->ScreenToWorldPoint({centre.x, centre.y, 10}).XY() : centre;
        return true;
    }
    world = obj->transform.Position().XY();
    return true;
}

bool Driver::ExecuteCommand(const std::vector<std::string>& w, std::string& error, bool& framePending) {
    const std::string& cmd = w[0];
    auto need = [&](size_t n, const char* usage) {
        if (w.size() != n) {
            error = std::string("usage: ") + usage;
            return false;
        }
        return true;
    };
    auto point = [&](size_t i, engine::Vec2& p) {
        if (!ParseFloat(w[i], p.x) || !ParseFloat(w[i + 1], p.y)) {
            error = "bad coordinates '" + w[i] + " " + w[i + 1] + "'";
            return false;
        }
        return true;
    };
    if (cmd == "wait") {
        float s;
        if (!need(2, "wait SECONDS")) return false;
        if (!ParseFloat(w[1], s) || s < 0) return error = "bad seconds '" + w[1] + "'", false;
        Wait(s);
    } else if (cmd == "frames") {
        int n;
        if (!need(2, "frames N")) return false;
        if (!ParseInt(w[1], n) || n < 0) return error = "bad frame count '" + w[1] + "'", false;
        Step(n);
    } else if (cmd == "down" || cmd == "move" || cmd == "up") {
        int f;
        engine::Vec2 p;
        if (!need(4, "down|move|up FINGER X Y")) return false;
        if (!ParseInt(w[1], f) || f < 0) return error = "bad finger '" + w[1] + "'", false;
        if (!point(2, p)) return false;
        if (cmd == "down") Down(f, p);
        if (cmd == "move") Move(f, p);
        if (cmd == "up") Up(f, p);
        framePending = true;
    } else if (cmd == "cancel") {
        int f;
        if (!need(2, "cancel FINGER")) return false;
        if (!ParseInt(w[1], f) || f < 0) return error = "bad finger '" + w[1] + "'", false;
        Cancel(f);
        framePending = true;
    } else if (cmd == "mouse") {
        engine::Vec2 p;
        if (!need(4, "mouse down|move|up X Y")) return false;
        if (w[1] != "down" && w[1] != "move" && w[1] != "up")
            return error = "bad mouse action '" + w[1] + "'", false;
        if (!point(2, p)) return false;
        Mouse(w[1], p);
        framePending = true;
    } else if (cmd == "tap") {
        engine::Vec2 p;
        if (!need(2, "tap PATH")) return false;
        if (!ResolveTarget(w[1], p, error)) return false;
        Down(0, p);
        RunFrame();
        Move(0, p);
        RunFrame();
        Up(0, p);
        framePending = true;
    } else if (cmd == "drag") {
        engine::Vec2 from, to;
        float seconds = 0.5f;
        if (w.size() != 4 && w.size() != 5) return error = "usage: drag PATH X Y [SECONDS]", false;
        if (!ResolveTarget(w[1], from, error) || !point(2, to)) return false;
        if (w.size() == 5 && (!ParseFloat(w[4], seconds) || seconds < 0))
            return error = "bad seconds '" + w[4] + "'", false;
        Down(0, from);
        RunFrame();
        int frames = std::max(1, static_cast<int>(std::ceil(seconds * 60.0 - 1e-6)));
        for (int i = 1; i <= frames; ++i) {
            float t = static_cast<float>(i) / frames;
            Move(0, from + (to - from) * t);
            RunFrame();
        }
        Up(0, to);
        framePending = true;
    } else if (cmd == "key") {
        if (!need(2, "key back")) return false;
        if (w[1] != "back") return error = "unknown key '" + w[1] + "'", false;
        BackKey();
        framePending = true;
    } else if (cmd == "size") {
        int width, height;
        if (!need(3, "size W H")) return false;
        if (!ParseInt(w[1], width) || !ParseInt(w[2], height) || width <= 0 || height <= 0)
            return error = "bad size", false;
        runtime_->SetScreenSize(width, height);
    } else if (cmd == "dump") {
        if (w.size() > 2) return error = "usage: dump [PATH]", false;
        nlohmann::json j = Dump(w.size() == 2 ? w[1] : "");
        if (dumpOut) *dumpOut << j.dump() << "\n" << std::flush;
    } else if (cmd == "shot") {
        if (!need(2, "shot FILE")) return false;
        if (!Screenshot(w[1], error)) return false;
    } else if (cmd == "quit") {
        quit_ = true;
    } else {
        error = "unknown command '" + cmd + "'";
        return false;
    }
    return true;
}

bool Driver::Execute(const std::string& rawLine, std::string& error) {
    std::string line = rawLine;
    if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    bool framePending = false;
    for (const std::string& part : SplitCommands(line)) {
        std::vector<std::string> words = SplitWords(part);
        if (words.empty()) continue;
        if (!ExecuteCommand(words, error, framePending)) return false;
        if (quit_) break;
    }
    if (framePending && !quit_) RunFrame();
    return true;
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
    return 0;
}

}  // namespace headless
