#pragma once

#include "engine/platform/file_system.h"

namespace posix {

// Files written with the system's own calls: the bytes are synced to the disk before the write
// counts as done, and a folder's entries can be synced after a rename.
class PosixFileSystem : public engine::FileSystem {
  public:
    bool WriteAndFlush(const std::string& path, std::string_view text,
                       engine::FileWriteError& error) override;
    void FlushFolder(const std::string& folder) override;
};

// Installs PosixFileSystem as the process's file system (each backend does at start-up).
void UsePosixFiles();

}  // namespace posix
