#pragma once

#include <string>

// The folder of built assets: the --assets option, else "assets" beside the program's folder
// (build/bin/../assets) when it holds the asset index (a CMake folder of that name does not), else
// the build tree's folder known at compile time.
std::string FindAssetDir(const std::string& option, const char* argv0);
