/*
 * Turns the argument list into an AppOptions in one left-to-right pass, stopping at the first bad
 * argument with a message in error. Fields of options that were not given keep the values the
 * caller passed in, and a failed parse can leave earlier options already stored. Checks that
 * involve two options wait until the pass is over.
 */
#include "app/options.h"

#include <cstdlib>
#include <string>

const char* UsageText() {
    return "usage: playmap [options]\n"
           "  --headless            run without a window or audio device (virtual clock, 1/60 s frames)\n"
           "  --script FILE         headless: run the driver script in FILE ('-' for standard input)\n"
           "  --data-dir DIR        persistent data folder (created when missing)\n"
           "  --assets DIR          folder of the built assets (default: found next to the program)\n"
           "  --start-scene NAME    start this scene on its own, without the start-up chain\n"
           "  --size WxH            window or virtual screen size (default 1280x720)\n"
           "  --fullscreen          start in full screen (F11 toggles)\n"
           "  --seed N              seed of the random source\n"
           "  --debug               switch the debug log on\n"
           "  --autoplay            play the game by injected touches\n"
           "  --frame-log FILE      window: write when each frame was presented to FILE at the end\n"
           "  --play-limit TIME     today's play-time limit for this run, e.g. 90s or 2m (0: none);\n"
           "                        the grown-ups' stored limit is left as it is\n"
           "  --help                this text\n";
}

namespace {

// "90", "90s" or "2m": a number of seconds or minutes, at most one day.
bool ParseDuration(const std::string& v, int& seconds) {
    // strtol leaves end at the first character it did not use, so the rest of the text is the
    // unit: "2m" gives n = 2 and unit "m", hence 120 seconds.
    char* end = nullptr;
    long n = std::strtol(v.c_str(), &end, 10);
    if (v.empty() || end == v.c_str() || v[0] == '-' || v[0] == '+') return false;
    std::string unit = end;
    // An unknown unit gets scale 0, which the next line rejects before it could divide by it.
    long scale = unit.empty() || unit == "s" ? 1 : unit == "m" ? 60 : 0;
    // Comparing with the limit divided by the scale keeps the product from overflowing: minutes
    // may go up to 1440. A number too large for long comes back as LONG_MAX and fails here too.
    if (scale == 0 || n > 24L * 60 * 60 / scale) return false;
    seconds = static_cast<int>(n * scale);
    return true;
}

}  // namespace

bool ParseOptions(int argc, char** argv, AppOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as the value and moves i past it, so the loop does not read it
        // as an option. Whatever follows is accepted, even text that starts with "--".
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--debug") {
            o.debug = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--script") {
            if (!value(o.script)) return false;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (a == "--assets") {
            if (!value(o.assetDir)) return false;
        } else if (a == "--frame-log") {
            if (!value(o.frameLog)) return false;
        } else if (a == "--start-scene") {
            if (!value(o.startScene)) return false;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            char* end = nullptr;
            o.seed = std::strtoull(v.c_str(), &end, 10);
            // The whole text must be digits up to its end: "12x" stops at 'x' and is refused.
            if (v.empty() || *end != '\0' || v[0] == '-') {
                error = "bad seed '" + v + "'";
                return false;
            }
            o.seedGiven = true;
        } else if (a == "--play-limit") {
            if (!value(v)) return false;
            if (!ParseDuration(v, o.playLimitSeconds)) {
                error = "bad play-time limit '" + v + "' (expected seconds or minutes, e.g. 90s or 2m)";
                return false;
            }
        } else if (a == "--size") {
            if (!value(v)) return false;
            int w = 0, h = 0;
            char x = 0, extra = 0;
            // Exactly three conversions must succeed. "1280x720" gives three; "1280x720p" also
            // fills extra, gives four and is refused, and "1280" gives one.
            if (std::sscanf(v.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') ||
                w < 64 || h < 64 || w > 16384 || h > 16384) {
                error = "bad size '" + v + "' (expected WxH, e.g. 1280x720)";
                return false;
            }
            o.width = w;
            o.height = h;
        } else {
            // The exact wording matters: --help and -h have no branch here, and Run in
            // app/main.cpp recognises them by comparing this message, then exits with 0 instead of
            // 2.
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    // Tested after the loop so that --script may come before --headless on the command line.
    if (!o.script.empty() && !o.headless) {
        error = "--script needs --headless";
        return false;
    }
    return true;
}
