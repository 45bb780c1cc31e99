#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/image.h"

namespace engine {

// Decodes picture files (through DecodePicture), either at once on the calling thread or on one
// loading thread of its own, so that a frame never waits for a decode. Requests are identified by
// a key chosen by the caller; finished ones are collected on the caller's thread.
class PictureLoader {
  public:
    struct Result {
        std::size_t key = 0;
        Image image;
        bool ok = false;
        std::string error;
    };

    PictureLoader() = default;
    ~PictureLoader();
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    // On: later requests decode on the loading thread. Off (the default): Request decodes at once.
    void SetBackground(bool on);
    bool Background() const { return background_; }

    void Request(std::size_t key, const std::string& path);
    // Forgets a request: a decode not started yet is skipped, a finished one is thrown away.
    void Cancel(std::size_t key);
    // Moves the finished decodes into `out` (cleared first).
    void Collect(std::vector<Result>& out);
    bool Idle() const;

  private:
    struct Job {
        std::size_t key;
        std::string path;
        std::uint64_t ticket;
    };
    void Run();
    Result Decode(std::size_t key, const std::string& path) const;

    bool background_ = false;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::vector<Result> done_;
    std::vector<std::pair<std::size_t, std::uint64_t>> live_;  // key -> its latest ticket
    std::uint64_t nextTicket_ = 0;
    int running_ = 0;  // decodes in progress on the loading thread
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace engine
