/*
 * Turns one line of script text into checked commands without touching the running world.
 * ReadScriptLine cuts off the comment, splits the rest into commands and passes each to
 * ReadCommand both as raw text and as words. The words serve arguments at fixed places, while the
 * raw text serves paths and file names that may hold spaces. A line is accepted as a whole or not
 * at all: on the first error the output list is emptied and a message is set.
 */
#include "backends/headless/script_reader.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/core/runtime.h"

namespace headless {
namespace {

// World coordinates further out than this are no point on any screen of the game.
constexpr double kMaxCoordinate = 1e6;

// Splits at runs of spaces, tabs and carriage returns, so repeated blanks give no empty words and
// a line ending in "\r\n" reads like any other.
std::vector<std::string> SplitWords(const std::string& s) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r')) ++i;
        std::size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t' && s[i] != '\r') ++i;
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
}

// The text after the first word, without the spaces around it.
std::string RestAfterFirstWord(const std::string& s) {
    // For "  tap  A B " the four searches find the command, the blank after it, the "A" and the
    // final "B", which gives "A B". Blanks inside the text are kept as written.
    const char* blanks = " \t\r";
    std::size_t a = s.find_first_not_of(blanks);
    if (a == std::string::npos) return {};
    std::size_t b = s.find_first_of(blanks, a);
    if (b == std::string::npos) return {};
    std::size_t c = s.find_first_not_of(blanks, b);
    if (c == std::string::npos) return {};
    std::size_t d = s.find_last_not_of(blanks);
    return s.substr(c, d - c + 1);
}

// Joins the words from `from` up to but not including `to`. Each gap becomes a single space,
// however many blanks the script had there.
std::string Join(const std::vector<std::string>& w, std::size_t from, std::size_t to) {
    std::string s;
    for (std::size_t i = from; i < to; ++i) s += (i > from ? " " : "") + w[i];
    return s;
}

// A decimal number from `lo` to `hi`; no hex, no inf or nan.
bool ParseNumber(const std::string& s, double lo, double hi, double& out) {
    // strtod itself would take hex, "inf", "nan" and leading blanks; this character check keeps
    // them out.
    if (s.empty() || s.find_first_not_of("0123456789+-.eE") != std::string::npos) return false;
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    // The whole word must be used up: "1e" passes the character check, but strtod stops after the
    // "1". ERANGE refuses values too large or too small for a double. `out` is written only on
    // success.
    if (errno == ERANGE || end != s.c_str() + s.size() || !std::isfinite(v) || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool ParseCount(const std::string& s, int lo, int hi, int& out) {
    // Signs are refused, and ten digits at most fit easily in a long long, so the range check
    // below sees the true value before it is narrowed to int.
    if (s.empty() || s.size() > 10 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    long long v = std::strtoll(s.c_str(), nullptr, 10);
    if (v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

bool ParsePoint(const std::string& x, const std::string& y, engine::Vec2& p) {
    double a = 0, b = 0;
    // Both numbers are read before `p` is set, so a bad pair leaves it as it was.
    if (!ParseNumber(x, -kMaxCoordinate, kMaxCoordinate, a) ||
        !ParseNumber(y, -kMaxCoordinate, kMaxCoordinate, b))
        return false;
    p = {static_cast<float>(a), static_cast<float>(b)};
    return true;
}

// The line split at " ; " into commands.
std::vector<std::string> SplitCommands(const std::string& line) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        // The separator needs a space on each side, so "tap A;B" stays one command while "tap A ;
        // tap B" gives two. An empty line still yields one empty part, which the caller skips.
        std::size_t at = line.find(" ; ", start);
        parts.push_back(line.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 3;
    }
    return parts;
}

// Returns false so that a caller can set the message and leave in one statement.
bool Fail(std::string& error, std::string text) {
    error = std::move(text);
    return false;
}

// Expects `w` to be the words of `part`, with at least one of them. On failure `c` may be partly
// filled and must be thrown away, as ReadScriptLine does.
bool ReadCommand(const std::string& part, const std::vector<std::string>& w, ScriptCommand& c,
                 std::string& error) {
    using Kind = ScriptCommand::Kind;
    const std::string& cmd = w[0];
    const std::size_t n = w.size();
    auto usage = [&](const char* text) { return Fail(error, std::string("usage: ") + text); };
    // Reads the words at i and i + 1, so the word count has to be checked before this is called.
    auto badPoint = [&](std::size_t i) {
        return Fail(error, "bad coordinates '" + w[i] + " " + w[i + 1] + "' (each from -1e6 to 1e6)");
    };
    auto finger = [&](const std::string& s) {
        if (ParseCount(s, 0, 1000, c.finger)) return true;
        return Fail(error, "bad finger '" + s + "' (0 to 1000)");
    };
    if (cmd == "wait") {
        c.kind = Kind::Wait;
        if (n != 2) return usage("wait SECONDS");
        if (!ParseNumber(w[1], 0.0, kMaxScriptWaitSeconds, c.seconds))
            return Fail(error, "bad seconds '" + w[1] + "' (0 to 86400)");
    } else if (cmd == "frames") {
        c.kind = Kind::Frames;
        if (n != 2) return usage("frames N");
        // The limit is the longest wait in frames: 86400 s at 60 frames a second is 5184000.
        if (!ParseCount(w[1], 0, static_cast<int>(kMaxScriptWaitSeconds * 60), c.frames))
            return Fail(error, "bad frame count '" + w[1] + "' (0 to 5184000)");
    } else if (cmd == "down" || cmd == "move" || cmd == "up") {
        c.kind = cmd == "down" ? Kind::Down : cmd == "move" ? Kind::Move : Kind::Up;
        if (n != 4) return usage("down|move|up FINGER X Y");
        if (!finger(w[1])) return false;
        if (!ParsePoint(w[2], w[3], c.point)) return badPoint(2);
    } else if (cmd == "cancel") {
        c.kind = Kind::Cancel;
        if (n != 2) return usage("cancel FINGER");
        if (!finger(w[1])) return false;
    } else if (cmd == "mouse") {
        c.kind = Kind::Mouse;
        if (n != 4) return usage("mouse down|move|up X Y");
        if (w[1] != "down" && w[1] != "move" && w[1] != "up")
            return Fail(error, "bad mouse action '" + w[1] + "'");
        c.action = w[1];
        if (!ParsePoint(w[2], w[3], c.point)) return badPoint(2);
    } else if (cmd == "tap") {
        c.kind = Kind::Tap;
        // Taken from the raw text and not from the words, so several spaces in a row inside a name
        // survive.
        c.path = RestAfterFirstWord(part);
        if (c.path.empty()) return usage("tap PATH");
    } else if (cmd == "drag") {
        c.kind = Kind::Drag;
        if (n < 4) return usage("drag PATH X Y [SECONDS]");
        c.seconds = 0.5;
        // The last words can be read in two ways. "drag Menu/Box 1 2 3" is either the path
        // "Menu/Box 1" to (2, 3) in the default 0.5 s, or the path "Menu/Box" to (1, 2) in 3 s.
        // When both fit, both are stored and the driver chooses while running.
        bool withDefault = ParsePoint(w[n - 2], w[n - 1], c.point);
        if (withDefault) c.path = Join(w, 1, n - 2);
        double s = 0;
        // Five words are the least that leave one for the path after taking off the command, the
        // point and the duration.
        bool withSeconds = n >= 5 && ParsePoint(w[n - 3], w[n - 2], c.pointBeforeSeconds) &&
                           ParseNumber(w[n - 1], 0.0, kMaxScriptDragSeconds, s);
        if (withSeconds) {
            c.pathBeforeSeconds = Join(w, 1, n - 3);
            c.secondsAfterPath = s;
        }
        if (!withDefault && !withSeconds) {
            // Picks the more useful message: in "drag A 1 2 x" the words "1 2" form a valid point,
            // so the "x" is reported as a bad duration and not as a bad coordinate.
            if (n >= 5 && ParsePoint(w[n - 3], w[n - 2], c.pointBeforeSeconds))
                return Fail(error, "bad seconds '" + w[n - 1] + "' (0 to 3600)");
            return badPoint(n - 2);
        }
        if (!withDefault) {
            // Only the reading with a duration makes sense.
            c.path = c.pathBeforeSeconds;
            c.point = c.pointBeforeSeconds;
            c.seconds = c.secondsAfterPath;
            c.pathBeforeSeconds.clear();
        }
    } else if (cmd == "key") {
        c.kind = Kind::Key;
        if (n != 2) return usage("key back");
        if (w[1] != "back") return Fail(error, "unknown key '" + w[1] + "'");
    } else if (cmd == "size") {
        c.kind = Kind::Size;
        if (n != 3) return usage("size W H");
        // ParseCount only ensures whole numbers up to the maximum. The final check on the pair
        // comes last, when both sides have been read.
        if (!ParseCount(w[1], 0, engine::Runtime::kMaxScreenSide, c.width) ||
            !ParseCount(w[2], 0, engine::Runtime::kMaxScreenSide, c.height) ||
            !engine::Runtime::IsValidScreenSize(c.width, c.height))
            return Fail(error, "bad size '" + w[1] + " " + w[2] + "' (each side from " +
                                   std::to_string(engine::Runtime::kMinScreenSide) + " to " +
                                   std::to_string(engine::Runtime::kMaxScreenSide) + ")");
    } else if (cmd == "dump") {
        c.kind = Kind::Dump;
        // No usage error here: a dump without a path is valid and leaves the path empty.
        c.path = RestAfterFirstWord(part);
    } else if (cmd == "shot") {
        c.kind = Kind::Shot;
        c.path = RestAfterFirstWord(part);
        if (c.path.empty()) return usage("shot FILE");
    } else if (cmd == "quit") {
        c.kind = Kind::Quit;
        if (n != 1) return usage("quit");
    } else {
        return Fail(error, "unknown command '" + cmd + "'");
    }
    return true;
}

}  // namespace

bool ReadScriptLine(const std::string& rawLine, std::vector<ScriptCommand>& out, std::string& error) {
    out.clear();
    std::string line = rawLine;
    // The comment is cut before anything is split, wherever the '#' stands, so a path or file name
    // cannot contain one.
    if (std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    for (const std::string& part : SplitCommands(line)) {
        std::vector<std::string> words = SplitWords(part);
        // Blank lines, lines with only a comment and stray separators give no command and are no
        // error.
        if (words.empty()) continue;
        ScriptCommand c;
        if (!ReadCommand(part, words, c, error)) {
            // Drops the good commands before the bad one too, so that a faulty line runs nothing.
            out.clear();
            return false;
        }
        out.push_back(std::move(c));
    }
    return true;
}

}  // namespace headless
