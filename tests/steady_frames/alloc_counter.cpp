/*
 * Replaces the global operator new and delete, and on suitable glibc builds the C allocation
 * functions, so that allocations pass through one counting hook. The hook adds to a shared total
 * only while the calling thread is armed, and can also keep a backtrace. Thread-local flags decide
 * whether a call counts, and memory then comes from the underlying allocator.
 */
#include "tests/steady_frames/alloc_counter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define PLAYMAP_COUNT_MALLOC 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLAYMAP_COUNT_MALLOC 0
#endif
#endif
#if !defined(PLAYMAP_COUNT_MALLOC) && defined(__GLIBC__)
// Set only when no sanitizer branch has defined it, since AddressSanitizer brings its own malloc.
#define PLAYMAP_COUNT_MALLOC 1
#endif
#ifndef PLAYMAP_COUNT_MALLOC
#define PLAYMAP_COUNT_MALLOC 0
#endif

namespace {

// Never reset: a caller takes the difference between two reads.
std::atomic<long long> gCount{0};
std::atomic<bool> gTrace{false};

constexpr int kTraceDepth = 32;
constexpr int kMaxTraces = 48;
struct Trace {
    std::size_t bytes;
    int depth;
    void* frames[kTraceDepth];
};
Trace gTraces[kMaxTraces];
int gTraceCount = 0;
// Initial-exec thread locals of the program itself: reading them never allocates.
thread_local bool tArmed = false;
// Set while the hook or operator new is at work, so that allocations made by backtrace or by the
// malloc beneath new are not counted and cannot recurse into the hook.
thread_local bool tInside = false;

void Note(std::size_t bytes) {
    if (!tArmed || tInside) return;
    tInside = true;
    ++gCount;
    // Once the 48 slots are full, allocations are still counted but no longer traced.
    if (gTrace && gTraceCount < kMaxTraces) {
        Trace& t = gTraces[gTraceCount++];
        t.bytes = bytes;
        t.depth = backtrace(t.frames, kTraceDepth);
    }
    tInside = false;
}

}  // namespace

#if PLAYMAP_COUNT_MALLOC
extern "C" {
// glibc's own entry points; calling malloc from the replacement below would recurse without end.
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t n) {
    Note(n);
    return __libc_malloc(n);
}
void* calloc(std::size_t n, std::size_t size) {
    Note(n * size);
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t n) {
    // Each call counts as one allocation of the full new size, even if the block stays in place.
    Note(n);
    return __libc_realloc(p, n);
}
void* memalign(std::size_t align, std::size_t n) {
    Note(n);
    return __libc_memalign(align, n);
}
void* aligned_alloc(std::size_t align, std::size_t n) {
    Note(n);
    return __libc_memalign(align, n);
}
int posix_memalign(void** out, std::size_t align, std::size_t n) {
    Note(n);
    void* p = __libc_memalign(align, n);
    // posix_memalign reports failure through its return value and leaves the output pointer
    // untouched.
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}
void free(void* p) {
    __libc_free(p);
}
}

namespace {
void* Raw(std::size_t n, std::size_t align) {
    return align ? __libc_memalign(align, n) : __libc_malloc(n);
}
void RawFree(void* p) {
    __libc_free(p);
}
}  // namespace
#else
namespace {
void* Raw(std::size_t n, std::size_t align) {
    // std::aligned_alloc may require a size that is a multiple of the alignment, so it is rounded
    // up: 20 bytes at alignment 16 become 32.
    return align ? std::aligned_alloc(align, (n + align - 1) / align * align) : std::malloc(n);
}
void RawFree(void* p) {
    std::free(p);
}
}  // namespace
#endif

namespace {
void* New(std::size_t n, std::size_t align = 0) {
    // malloc(0) may return null, which would be mistaken for running out of memory.
    if (n == 0) n = 1;
    // operator new is counted here; the C allocation below it is not counted a second time.
    Note(n);
    // The old value is restored rather than cleared, so a new made inside the hook leaves the
    // guard set.
    bool inside = tInside;
    tInside = true;
    void* p = Raw(n, align);
    tInside = inside;
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

void* operator new(std::size_t n) {
    return New(n);
}
void* operator new[](std::size_t n) {
    return New(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
    return New(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return New(n, static_cast<std::size_t>(a));
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    // The shared helper reports failure by throwing, which must not leave a noexcept function.
    try {
        return New(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return New(n);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    RawFree(p);
}
void operator delete[](void* p) noexcept {
    RawFree(p);
}
// Size and alignment are ignored in these forms because free needs only the pointer.
void operator delete(void* p, std::size_t) noexcept {
    RawFree(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    RawFree(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    RawFree(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    RawFree(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    RawFree(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    RawFree(p);
}

namespace alloc_counter {

void Arm(bool on) {
    tArmed = on;
}
long long Count() {
    return gCount.load();
}
bool CountsMalloc() {
    return PLAYMAP_COUNT_MALLOC != 0;
}
void SetTrace(bool on) {
    gTrace = on;
}
void PrintTrace() {
    for (int i = 0; i < gTraceCount; ++i) {
        std::fprintf(stderr, "--- allocation of %zu bytes\n", gTraces[i].bytes);
        // Writes straight to the descriptor, without allocating the array of strings
        // backtrace_symbols would return.
        backtrace_symbols_fd(gTraces[i].frames, gTraces[i].depth, STDERR_FILENO);
    }
    // Resetting the count is enough to reuse the slots, as old entries are overwritten.
    gTraceCount = 0;
}
void DropTrace() {
    gTraceCount = 0;
}

}  // namespace alloc_counter
