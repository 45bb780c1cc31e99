#pragma once

#include <string>

// Where the build and the install put the assets, as known when the program was built.
struct AssetLayout {
    std::string installedFromProgram;  // the installed folder relative to the program's folder
    std::string buildProgramDir;       // the folder where the build puts the program
    std::string buildAssetDir;         // the folder where the build puts the assets
};

// The layout compiled into this program.
AssetLayout BuiltAssetLayout();

// The absolute path of the running program ("" when the system does not say).
std::string ProgramPath();

// The folder of built assets: the --assets option; else the installed folder found from the
// program's own folder (<prefix>/bin/../share/playmap/assets, wherever the prefix was moved);
// else "assets" beside the program's folder (build/bin/../assets); else, for the program still in
// its build folder, the build's asset folder. A program outside its build never reads the build
// tree: it gets its installed folder, and the loaders name what is missing there.
std::string FindAssetDir(const std::string& option, const std::string& programPath,
                         const AssetLayout& layout);
