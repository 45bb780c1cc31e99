#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/core/block_pool.h"

namespace engine {

template <typename Signature>
class Callback;

// A callable like std::function, for actions that are set during play (tween actions, countdowns,
// completion callbacks): a capture of up to kInline bytes lives inside the callback, a larger one
// in a recycled block of the BlockPool, so making, copying or setting one in a steady frame never
// asks the heap. Like std::function, it holds copyable callables and copies them when copied.
template <typename R, typename... Args>
class Callback<R(Args...)> {
  public:
    static constexpr std::size_t kInline = 64;

    Callback() = default;
    Callback(std::nullptr_t) {}
    template <
        typename F, typename D = std::decay_t<F>,
        typename = std::enable_if_t<!std::is_same_v<D, Callback> && std::is_invocable_r_v<R, D&, Args...> &&
                                    std::is_copy_constructible_v<D>>>
    Callback(F&& f) {
        if constexpr (std::is_same_v<D, std::function<R(Args...)>> || std::is_pointer_v<D>) {
            if (!f) return;  // an empty std::function or a null pointer stays empty
        }
        if constexpr (Inlined<D>()) {
            target_ = ::new (static_cast<void*>(buffer_)) D(std::forward<F>(f));
        } else {
            static_assert(alignof(D) <= alignof(std::max_align_t), "over-aligned captures are not supported");
            void* block = BlockPool::Allocate(sizeof(D));
            target_ = ::new (block) D(std::forward<F>(f));
        }
        ops_ = &OpsFor<D>::table;
    }

    Callback(Callback&& o) noexcept { MoveFrom(o); }
    Callback(const Callback& o) { CopyFrom(o); }
    Callback& operator=(const Callback& o) {
        if (this != &o) {
            Callback copy(o);
            *this = std::move(copy);
        }
        return *this;
    }
    Callback& operator=(Callback&& o) noexcept {
        if (this != &o) {
            Reset();
            MoveFrom(o);
        }
        return *this;
    }
    Callback& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    ~Callback() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    R operator()(Args... args) const { return ops_->invoke(target_, std::forward<Args>(args)...); }

    void Reset() noexcept {
        if (!ops_) return;
        ops_->destroy(target_);
        ops_ = nullptr;
        target_ = nullptr;
    }

  private:
    struct Ops {
        R (*invoke)(void*, Args&&...);
        // Moves an inline target into `to` and destroys the source; null for pooled targets.
        void* (*relocate)(void* from, void* to) noexcept;
        void (*destroy)(void*) noexcept;
        void* (*clone)(const void* from, void* buffer);  // a copy, in `buffer` when it fits there
    };

    template <typename D>
    static constexpr bool Inlined() {
        return sizeof(D) <= kInline && alignof(D) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<D>;
    }

    template <typename D>
    struct OpsFor {
        static R Invoke(void* t, Args&&... args) {
            return std::invoke(*static_cast<D*>(t), std::forward<Args>(args)...);
        }
        static void* Relocate(void* from, void* to) noexcept {
            D* src = static_cast<D*>(from);
            D* moved = ::new (to) D(std::move(*src));
            src->~D();
            return moved;
        }
        static void Destroy(void* t) noexcept {
            static_cast<D*>(t)->~D();
            if constexpr (!Inlined<D>()) BlockPool::Free(t, sizeof(D));
        }
        static void* Clone(const void* from, void* buffer) {
            const D& src = *static_cast<const D*>(from);
            if constexpr (Inlined<D>())
                return ::new (buffer) D(src);
            else
                return ::new (BlockPool::Allocate(sizeof(D))) D(src);
        }
        static constexpr Ops table{&Invoke, Inlined<D>() ? &Relocate : nullptr, &Destroy, &Clone};
    };

    void MoveFrom(Callback& o) noexcept {
        if (!o.ops_) return;
        ops_ = o.ops_;
        target_ = ops_->relocate ? ops_->relocate(o.target_, buffer_) : o.target_;
        o.ops_ = nullptr;
        o.target_ = nullptr;
    }

    void CopyFrom(const Callback& o) {
        if (!o.ops_) return;
        target_ = o.ops_->clone(o.target_, buffer_);
        ops_ = o.ops_;
    }

    alignas(std::max_align_t) unsigned char buffer_[kInline];
    void* target_ = nullptr;
    const Ops* ops_ = nullptr;
};

}  // namespace engine
