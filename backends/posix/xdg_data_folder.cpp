/*
 * Works out where per-user data belongs and moves an app over from an earlier folder by copying.
 * PrepareDataFolder copies the first earlier folder with contents into a staging folder, then
 * renames that into place, so the real folder appears complete or not at all. If the copy fails,
 * the app goes on using the earlier folder. The two path functions only combine the strings they
 * are given and do not touch the disk.
 */
#include "backends/posix/xdg_data_folder.h"

#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/file_io.h"
#include "engine/platform/file_system.h"

namespace posix {
namespace fs = std::filesystem;

namespace {

// A folder that is missing or cannot be read counts as empty. The last check matters because
// is_empty returns false on an error, which would otherwise look like contents.
bool HoldsAnything(const fs::path& folder) {
    std::error_code ec;
    return fs::is_directory(folder, ec) && !fs::is_empty(folder, ec) && !ec;
}

// Copies every regular file under `from` into the new folder `to`, each synced to the disk.
bool CopyTree(const fs::path& from, const fs::path& to, std::string& error) {
    std::error_code ec;
    fs::create_directories(to, ec);
    if (ec) {
        error = "cannot create " + to.string() + ": " + ec.message();
        return false;
    }
    // An error while advancing turns the iterator into the end iterator, so the loop just stops;
    // the check after it tells that from a finished walk.
    for (auto it = fs::recursive_directory_iterator(from, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Keeps the layout: with `from` as /old, the file /old/a/b.txt goes to a/b.txt under `to`.
        // The walk visits a folder before its contents, so the target's parent already exists.
        fs::path target = to / fs::relative(it->path(), from, ec);
        if (ec) break;
        if (it->is_directory(ec)) {
            fs::create_directories(target, ec);
        } else if (it->is_regular_file(ec)) {
            std::string text;
            if (!engine::ReadTextFile(it->path().string(), text, &error)) return false;
            engine::FileWriteError written;
            if (!engine::Files().WriteAndFlush(target.string(), text, written)) {
                error = "cannot write " + target.string() + ": " + written.reason;
                return false;
            }
        } else {
            engine::Log::Warning("data folder: not copied (not a plain file): " + it->path().string());
        }
        if (ec) break;
        // Syncs the folder that received the new entry, so that the name reaches the disk as well
        // as the bytes.
        engine::Files().FlushFolder(target.parent_path().string());
    }
    if (ec) {
        error = "cannot copy " + from.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace

std::string XdgDataHome(const char* xdgDataHome, const char* home) {
    // A relative value is ignored: "data" with the home /home/u gives /home/u/.local/share.
    if (xdgDataHome && xdgDataHome[0] == '/') return xdgDataHome;
    if (home && home[0] != '\0') return (fs::path(home) / ".local" / "share").string();
    return "";
}

std::string SdlDataHome(const char* xdgDataHome, const char* home) {
    // Unlike XdgDataHome, this returns a relative or even an empty value unchanged, so the two can
    // differ for the same environment.
    if (xdgDataHome) return xdgDataHome;
    if (home) return (fs::path(home) / ".local" / "share").string();
    return "";
}

std::string PrepareDataFolder(const std::string& folder, const std::vector<std::string>& earlier) {
    // A folder that already holds something is used as it is; nothing is ever copied over it.
    if (!HoldsAnything(folder)) {
        for (const std::string& old : earlier) {
            if (old.empty() || !HoldsAnything(old)) continue;
            std::error_code ec;
            // Both names lead to the same folder, for instance through a symbolic link, so there
            // is nothing to copy and the search ends.
            if (fs::equivalent(old, folder, ec)) break;
            // Copied beside the new folder, then renamed into place (over an empty folder too).
            fs::path staging = folder + ".copying";
            // Clears what an interrupted run may have left, so that old files do not mix with the
            // new copy.
            fs::remove_all(staging, ec);
            std::string error;
            bool copied = CopyTree(old, staging, error);
            if (copied) {
                fs::rename(staging, folder, ec);
                if (ec) error = "cannot rename " + staging.string() + " to " + folder + ": " + ec.message();
            }
            if (!copied || ec) {
                fs::remove_all(staging, ec);
                engine::Log::Error("data folder: cannot copy the saved data of " + old + " to " + folder +
                                   " (" + error + "); using " + old);
                // Later entries are not tried. As long as `folder` stays empty, the next start
                // tries the copy again.
                return old;
            }
            // The rename is an entry in the parent folder, so that is the folder to sync.
            engine::Files().FlushFolder(fs::path(folder).parent_path().string());
            engine::Log::Info("data folder: copied the saved data of " + old + " to " + folder +
                              " (the old folder is left as it was)");
            return folder;
        }
    }
    std::string error;
    // A failure is only logged; the path is returned all the same.
    if (!engine::EnsureDirectory(folder, &error)) engine::Log::Error(error);
    return folder;
}

}  // namespace posix
