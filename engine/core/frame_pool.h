#pragma once

#include <cstddef>

namespace engine {

// Recycles the memory of coroutine frames (timed sequences), so that starting a sequence in a
// steady frame takes a block freed earlier instead of asking the heap. Blocks come in size classes
// of 64 bytes up to 4 KiB; a freed block waits on its class's free list for the next frame of that
// class (the lists only grow to the most frames alive at once). Larger frames go to the heap.
// Single-threaded: sequences live on the main thread.
class FramePool {
  public:
    static void* Allocate(std::size_t bytes);
    static void Free(void* block, std::size_t bytes) noexcept;

    static constexpr std::size_t kGranule = 64;
    static constexpr std::size_t kLargest = 4096;
};

}  // namespace engine
