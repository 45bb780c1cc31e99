#pragma once

#include <cstdint>
#include <string>

// Command-line options of the playmap program.
struct AppOptions {
    bool headless = false;
    bool fullscreen = false;
    bool debug = false;
    bool autoplay = false;
    std::string dataDir;
    std::string assetDir;
    std::string script;
    std::string startScene;
    std::string frameLog;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    int width = 1280;
    int height = 720;
    int playLimitSeconds = -1;  // --play-limit: this run's daily play-time limit; -1: the stored one
};

// Parses argv; false with a message (the caller prints usage and exits 2).
bool ParseOptions(int argc, char** argv, AppOptions& out, std::string& error);
const char* UsageText();
