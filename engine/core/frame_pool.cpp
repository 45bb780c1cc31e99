#include "engine/core/frame_pool.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define PLAYMAP_POISON_FREED_FRAMES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLAYMAP_POISON_FREED_FRAMES 1
#endif
#endif
#ifdef PLAYMAP_POISON_FREED_FRAMES
#include <sanitizer/asan_interface.h>
#endif

namespace engine {

namespace {

struct FreeBlock {
    FreeBlock* next;
};

constexpr std::size_t kClasses = FramePool::kLargest / FramePool::kGranule;

// Never destroyed: frames may be freed during static destruction (a runtime torn down at exit).
FreeBlock** FreeLists() {
    static FreeBlock* lists[kClasses] = {};
    return lists;
}

std::size_t ClassOf(std::size_t bytes) {
    return (bytes + FramePool::kGranule - 1) / FramePool::kGranule - 1;
}

// Under AddressSanitizer a block on a free list is poisoned past its link, so a use of a finished
// sequence's frame is still reported.
void Poison([[maybe_unused]] void* block, [[maybe_unused]] std::size_t c) {
#ifdef PLAYMAP_POISON_FREED_FRAMES
    ASAN_POISON_MEMORY_REGION(static_cast<char*>(block) + sizeof(FreeBlock),
                              (c + 1) * FramePool::kGranule - sizeof(FreeBlock));
#endif
}
void Unpoison([[maybe_unused]] void* block, [[maybe_unused]] std::size_t c) {
#ifdef PLAYMAP_POISON_FREED_FRAMES
    ASAN_UNPOISON_MEMORY_REGION(block, (c + 1) * FramePool::kGranule);
#endif
}

}  // namespace

void* FramePool::Allocate(std::size_t bytes) {
    if (bytes == 0 || bytes > kLargest) return ::operator new(bytes);
    const std::size_t c = ClassOf(bytes);
    FreeBlock*& head = FreeLists()[c];
    if (head) {
        FreeBlock* block = head;
        head = block->next;
        Unpoison(block, c);
        return block;
    }
    return ::operator new((c + 1) * kGranule);
}

void FramePool::Free(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (bytes == 0 || bytes > kLargest) {
        ::operator delete(block);
        return;
    }
    const std::size_t c = ClassOf(bytes);
    FreeBlock*& head = FreeLists()[c];
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = head;
    head = freed;
    Poison(block, c);
}

}  // namespace engine
