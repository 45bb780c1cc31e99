#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace testutil {

// A fresh, empty folder under the system's temporary folder, removed with everything in it when
// the object goes. Its name carries the process id and a counter, so parallel test processes and
// repeated runs never share one (a folder kept from an earlier run could carry its settings).
class TempDir {
  public:
    explicit TempDir(const std::string& label = "test") {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("playmap_" + label + "_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string String() const { return path_.string(); }

  private:
    std::filesystem::path path_;
};

}  // namespace testutil
