#pragma once

#include <string>
#include <vector>

namespace posix {

// The base of per-user data by the XDG base directory rules: $XDG_DATA_HOME when it is an
// absolute path, else $HOME/.local/share; "" when neither is known.
std::string XdgDataHome(const char* xdgDataHome, const char* home);

// The base under which SDL_GetPrefPath puts per-user folders on Linux: $XDG_DATA_HOME as it is,
// else $HOME/.local/share; "" when neither is set. Worked out here rather than asked of SDL, whose
// call also creates the folder.
std::string SdlDataHome(const char* xdgDataHome, const char* home);

// The app's data folder `folder`, made ready for use. When it is missing or empty and one of
// `earlier` (folders that earlier builds used, in order of preference) holds files, those files
// are copied over first, synced, and the copy is put in place with one rename, so a crash
// half-way leaves nothing half-copied. The earlier folder is left as it was. Returns the folder to
// use: `folder`, or the earlier folder itself when the copy failed, so saved data is never lost.
std::string PrepareDataFolder(const std::string& folder, const std::vector<std::string>& earlier);

}  // namespace posix
