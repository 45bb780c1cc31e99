#include "engine/core/block_pool.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define PLAYMAP_POISON_FREED_BLOCKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLAYMAP_POISON_FREED_BLOCKS 1
#endif
#endif
#ifdef PLAYMAP_POISON_FREED_BLOCKS
#include <sanitizer/asan_interface.h>
#endif

namespace engine {

namespace {

struct FreeBlock {
    FreeBlock* next;
};

constexpr std::size_t kClasses = BlockPool::kLargest / BlockPool::kGranule;

// Never destroyed: blocks may be freed during static destruction (a runtime torn down at exit).
FreeBlock** FreeLists() {
    static FreeBlock* lists[kClasses] = {};
    return lists;
}

std::size_t ClassOf(std::size_t bytes) {
    return (bytes + BlockPool::kGranule - 1) / BlockPool::kGranule - 1;
}

// Under AddressSanitizer a block on a free list is poisoned past its link, so a use of a finished
// sequence or callback is still reported.
void Poison([[maybe_unused]] void* block, [[maybe_unused]] std::size_t c) {
#ifdef PLAYMAP_POISON_FREED_BLOCKS
    ASAN_POISON_MEMORY_REGION(static_cast<char*>(block) + sizeof(FreeBlock),
                              (c + 1) * BlockPool::kGranule - sizeof(FreeBlock));
#endif
}
void Unpoison([[maybe_unused]] void* block, [[maybe_unused]] std::size_t c) {
#ifdef PLAYMAP_POISON_FREED_BLOCKS
    ASAN_UNPOISON_MEMORY_REGION(block, (c + 1) * BlockPool::kGranule);
#endif
}

}  // namespace

void* BlockPool::Allocate(std::size_t bytes) {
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

void BlockPool::Free(void* block, std::size_t bytes) noexcept {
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
