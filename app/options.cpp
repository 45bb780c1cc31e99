#include "app/options.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/core/runtime.h"

namespace {

// A whole decimal number with no sign, that fits in 64 bits.
bool ParseSeed(const std::string& v, std::uint64_t& out) {
    if (v.empty() || v[0] < '0' || v[0] > '9') return false;
    char* end = nullptr;
    errno = 0;
    unsigned long long n = std::strtoull(v.c_str(), &end, 10);
    if (errno == ERANGE || *end != '\0') return false;
    out = n;
    return true;
}

// One side of a size: decimal digits only, within the screen limits.
bool ParseSide(const std::string& v, int& out) {
    if (v.empty() || v.size() > 6 || v.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::stoi(v);
    return true;
}

bool ParseSize(const std::string& v, int& w, int& h) {
    std::size_t x = v.find_first_of("xX");
    if (x == std::string::npos) return false;
    return ParseSide(v.substr(0, x), w) && ParseSide(v.substr(x + 1), h) &&
           engine::Runtime::IsValidScreenSize(w, h);
}

}  // namespace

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
           "  --monkey N            headless: N random events over every scene (or --start-scene),\n"
           "                        with the game's invariants checked every frame\n"
           "  --frame-log FILE      window: write when each frame was presented to FILE at the end\n"
           "  --play-limit TIME     today's play-time limit for this run, e.g. 90s or 2m (0: none);\n"
           "                        the grown-ups' stored limit is left as it is\n"
           "  --help                this text\n";
}

namespace {

// "90", "90s" or "2m": a number of seconds or minutes, at most one day.
bool ParseDuration(const std::string& v, int& seconds) {
    char* end = nullptr;
    long n = std::strtol(v.c_str(), &end, 10);
    if (v.empty() || end == v.c_str() || v[0] == '-' || v[0] == '+') return false;
    std::string unit = end;
    long scale = unit.empty() || unit == "s" ? 1 : unit == "m" ? 60 : 0;
    if (scale == 0 || n > 24L * 60 * 60 / scale) return false;
    seconds = static_cast<int>(n * scale);
    return true;
}

}  // namespace

bool ParseOptions(int argc, char** argv, AppOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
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
            if (!ParseSeed(v, o.seed)) {
                error = "bad seed '" + v + "' (expected a whole number from 0 to " +
                        std::to_string(std::numeric_limits<std::uint64_t>::max()) + ")";
                return false;
            }
            o.seedGiven = true;
        } else if (a == "--monkey") {
            if (!value(v)) return false;
            std::uint64_t n = 0;
            if (!ParseSeed(v, n) || n > 1000000000000ULL) {
                error = "bad event count '" + v + "' (expected a whole number from 0 to 10^12)";
                return false;
            }
            o.monkeyEvents = static_cast<long long>(n);
        } else if (a == "--play-limit") {
            if (!value(v)) return false;
            if (!ParseDuration(v, o.playLimitSeconds)) {
                error = "bad play-time limit '" + v + "' (expected seconds or minutes, e.g. 90s or 2m)";
                return false;
            }
        } else if (a == "--size") {
            if (!value(v)) return false;
            int w = 0, h = 0;
            if (!ParseSize(v, w, h)) {
                error = "bad size '" + v + "' (expected WxH, e.g. 1280x720, each side from " +
                        std::to_string(engine::Runtime::kMinScreenSide) + " to " +
                        std::to_string(engine::Runtime::kMaxScreenSide) + ")";
                return false;
            }
            o.width = w;
            o.height = h;
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    if (!o.script.empty() && !o.headless) {
        error = "--script needs --headless";
        return false;
    }
    if (o.monkeyEvents >= 0 && (!o.headless || o.autoplay || !o.script.empty())) {
        error = "--monkey needs --headless, without --autoplay or --script";
        return false;
    }
    return true;
}
