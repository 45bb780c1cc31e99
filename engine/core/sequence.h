#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/block_pool.h"
#include "engine/core/coroutine.h"

namespace engine {

class Component;

// A timed sequence: a C++20 coroutine started on a host component with StartSequence.
//   co_await Seconds(t);   resumes in the first frame whose game time reaches the wait (0 waits one frame)
//   co_await NextFrame();  resumes in the next frame
//   co_await Until(pred);  polls pred once per frame from the next frame on
class Sequence {
  public:
    enum class WaitKind { None, Time, Frame, Condition };

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double resumeAt = 0.0;
        std::uint64_t resumeFrame = 0;
        std::function<bool()> condition;

        // Frames are recycled, so a sequence started in a steady frame does not touch the heap.
        static void* operator new(std::size_t bytes) { return BlockPool::Allocate(bytes); }
        static void operator delete(void* frame, std::size_t bytes) noexcept {
            BlockPool::Free(frame, bytes);
        }

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Sequence() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }

  private:
    Handle handle_;
};

// Identifies a started sequence; a default handle refers to none.
struct SequenceHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    void Reset() { id = 0; }
};

// The clock that waits read; the runtime provides it.
struct SequenceClock {
    static double Now();
    static std::uint64_t Frame();
};

// Waits carry constructors so that `Seconds(1.5)` also builds where parenthesized aggregate
// initialization is missing (clang 14).
struct Seconds {
    explicit Seconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().waitKind = Sequence::WaitKind::Time;
        h.promise().resumeAt = SequenceClock::Now() + seconds;
        h.promise().resumeFrame = SequenceClock::Frame() + 1;
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().waitKind = Sequence::WaitKind::Frame;
        h.promise().resumeFrame = SequenceClock::Frame() + 1;
    }
    void await_resume() const noexcept {}
};

struct Until {
    explicit Until(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) noexcept {
        h.promise().waitKind = Sequence::WaitKind::Condition;
        h.promise().resumeFrame = SequenceClock::Frame() + 1;
        h.promise().condition = std::move(condition);
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
