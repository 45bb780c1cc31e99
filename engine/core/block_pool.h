#pragma once

#include <cstddef>

namespace engine {

// Recycles small blocks of memory that come and go during play (the frames of timed sequences, the
// captures of large callbacks), so that a steady frame takes a block freed earlier instead of
// asking the heap. Blocks come in size classes of 64 bytes up to 4 KiB; a freed block waits on its
// class's free list for the next request of that class (the lists only grow to the most blocks
// alive at once). Larger requests go to the heap. Main thread only.
class BlockPool {
  public:
    static void* Allocate(std::size_t bytes);
    static void Free(void* block, std::size_t bytes) noexcept;

    static constexpr std::size_t kGranule = 64;
    static constexpr std::size_t kLargest = 4096;
};

}  // namespace engine
