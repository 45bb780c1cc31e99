// One steady frame of a busy scene: 10,000 objects with a sprite renderer and an empty Update,
// 1,000 running tweens and 1,000 sequences waiting on Seconds in a loop. Global operator new is
// counted so the benchmark also reports heap allocations per frame (the goal is zero). Set
// PLAYMAP_TRACE_ALLOCS=1 to print a backtrace of every allocation in one steady frame.
#include <benchmark/benchmark.h>
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"

namespace {

// Atomic because operator new can be entered from several threads at once.
std::atomic<long long> gAllocations{0};
std::atomic<bool> gTrace{false};
// Set while this thread prints a trace. backtrace and fprintf may allocate themselves, and without
// this guard such an allocation would trace itself and recurse without end. It is per thread, so
// one thread's printing does not silence another's.
thread_local bool gInTrace = false;

// The throwing and nothrow forms of operator new below all end here. align 0 means ordinary malloc
// alignment. The count goes up before the memory is obtained, so a failed request is counted too.
void* Allocate(std::size_t n, std::size_t align = 0) {
    ++gAllocations;
    if (gTrace && !gInTrace) {
        gInTrace = true;
        void* frames[24];
        int depth = backtrace(frames, 24);
        std::fprintf(stderr, "--- allocation of %zu bytes\n", n);
        backtrace_symbols_fd(frames, depth, STDERR_FILENO);
        gInTrace = false;
    }
    // operator new must return a non-null pointer even for zero bytes, while malloc(0) may return
    // null, which the check below would turn into bad_alloc.
    if (n == 0) n = 1;
    // aligned_alloc expects a size that is a multiple of the alignment, so n is rounded up: 100
    // bytes at alignment 64 gives 163 / 64 * 64 = 128.
    void* p = align ? std::aligned_alloc(align, (n + align - 1) / align * align) : std::malloc(n);
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace

void* operator new(std::size_t n) {
    return Allocate(n);
}
void* operator new[](std::size_t n) {
    return Allocate(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
    return Allocate(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return Allocate(n, static_cast<std::size_t>(a));
}
// The nothrow forms must report failure as null, so the bad_alloc from Allocate is caught here;
// leaving a noexcept function by exception would end the program.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return Allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return Allocate(n);
    } catch (...) {
        return nullptr;
    }
}
// free accepts memory from both malloc and aligned_alloc, so every form of delete can ignore its
// size and alignment arguments.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Idle : public engine::Component {
  protected:
    void Update() override {}
};

class Looper : public engine::Component {
  protected:
    void Start() override { StartSequence(Loop()); }

  private:
    // Never finishes, so the number of running sequences stays constant; each one resumes about
    // every 30 frames at kFrame.
    engine::Sequence Loop() {
        for (;;) co_await engine::Seconds(0.5);
    }
};

// Sequences go to the first objects created, and tweens to the first roots, so neither count can
// exceed the number of objects.
void BuildScene(engine::Runtime& rt, int objects, int tweens, int sequences) {
    rt.RegisterScene("Busy", [&rt, objects, sequences](engine::Scene&) {
        for (int i = 0; i < objects; ++i) {
            engine::SceneObject* o = rt.CreateObject("Item");
            // Rows of 100: object 250 lands at (50, 2).
            o->transform.SetLocalPosition({static_cast<float>(i % 100), static_cast<float>(i / 100), 0});
            o->AddComponent<engine::SpriteRenderer>()->sortingOrder = i % 7;
            o->AddComponent<Idle>();
            if (i < sequences) o->AddComponent<Looper>();
        }
    });
    rt.LoadSceneNow("Busy");
    int started = 0;
    for (auto& root : rt.ActiveScene()->Roots()) {
        // Tested before starting one, so a count of zero starts none.
        if (started == tweens) break;
        // Long tweens, so that every one is still running when measured.
        if (started % 2 == 0)
            engine::Tween::MoveX(root.get(), 500.0f, 1e6f).SetEase(engine::Ease::InOutSine);
        else
            engine::Tween::Scale(root.get(), 2.0f, 1e6f).SetEase(engine::Ease::OutBack);
        ++started;
    }
}

void BM_Frame(benchmark::State& state) {
    // Read before the Runtime exists, so allocs_to_build includes constructing it.
    long long atBuild = gAllocations.load();
    engine::Runtime rt;
    BuildScene(rt, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
               static_cast<int>(state.range(2)));
    state.counters["allocs_to_build"] = static_cast<double>(gAllocations.load() - atBuild);
    // 120 frames are two seconds, about four rounds of the half-second waits, so buffers that grow
    // on first use have done so before counting starts.
    for (int i = 0; i < 120; ++i) rt.Frame(kFrame, engine::InputFrame{});  // past every first wait
    // The traced frame runs before the count below is read, so its allocations stay out of
    // allocs_per_frame.
    if (std::getenv("PLAYMAP_TRACE_ALLOCS")) {
        gTrace = true;
        rt.Frame(kFrame, engine::InputFrame{});
        gTrace = false;
    }
    long long before = gAllocations.load();
    for (auto _ : state) rt.Frame(kFrame, engine::InputFrame{});
    // Taken before the counters are filled in, since adding a counter can allocate.
    long long allocations = gAllocations.load() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["tweens"] = engine::TweenManager::Get().ActiveCount();
    state.counters["sequences"] = static_cast<double>(rt.Sequences().RunningCount());
}
// Arguments: objects, tweens, sequences. The first is the measured case; the others split its cost.
BENCHMARK(BM_Frame)
    ->Args({10000, 1000, 1000})
    ->Args({10000, 0, 0})
    ->Args({1000, 1000, 0})
    ->Args({1000, 0, 1000})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
