/*
 * Chooses the asset folder by probing the disk around the running program, falling back on paths
 * fixed at build time. The result is not guaranteed to exist: an explicit option and the fallbacks
 * are returned without a check.
 */
#include "app/asset_dir.h"

#include <unistd.h>

#include <climits>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

bool HoldsAssets(const fs::path& folder) {
    // The error_code overload turns a missing or unreadable path into false instead of an
    // exception.
    std::error_code ec;
    return fs::is_directory(folder, ec);
}

bool SameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return !b.empty() && fs::equivalent(a, b, ec);
}

}  // namespace

AssetLayout BuiltAssetLayout() {
    return {PLAYMAP_INSTALLED_ASSETS_FROM_PROGRAM, PLAYMAP_BUILD_PROGRAM_DIR, PLAYMAP_DEFAULT_ASSET_DIR};
}

std::string ProgramPath() {
    char buf[PATH_MAX];
    // readlink writes no terminator, so one byte is held back for it.
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0) return "";
    buf[n] = '\0';
    return buf;
}

std::string FindAssetDir(const std::string& option, const std::string& programPath,
                         const AssetLayout& layout) {
    if (!option.empty()) return option;
    if (programPath.empty()) return layout.buildAssetDir;
    fs::path programDir = fs::path(programPath).parent_path();
    fs::path installed = (programDir / layout.installedFromProgram).lexically_normal();
    if (HoldsAssets(installed)) return installed.string();
    fs::path beside = programDir.parent_path() / "assets";
    if (HoldsAssets(beside)) return beside.string();
    if (SameFolder(programDir, layout.buildProgramDir)) return layout.buildAssetDir;
    return installed.string();
}
