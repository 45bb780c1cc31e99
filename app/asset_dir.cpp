#include "app/asset_dir.h"

#include <unistd.h>

#include <climits>
#include <filesystem>

#include "engine/render/sprites.h"

std::string FindAssetDir(const std::string& option, const char*) {
    namespace fs = std::filesystem;
    if (!option.empty()) return option;
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n > 0) {
        buf[n] = '\0';
        fs::path candidate = fs::path(buf).parent_path().parent_path() / "assets";
        if (engine::IsAssetFolder(candidate.string())) return candidate.string();
    }
    return PLAYMAP_DEFAULT_ASSET_DIR;
}
