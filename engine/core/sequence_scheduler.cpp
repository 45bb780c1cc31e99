/*
 * Drives coroutine frames from start to destruction. A start runs the body synchronously up to its
 * first suspension and files the sequence if it is still going; each tick then checks the wait
 * stored in the promise and resumes those that are due. Entries that end during a tick are only
 * marked and are erased after its loop, while newly started ones wait in a second list, so indices
 * and references into the main list stay valid. Finishing or stopping a sequence also lowers the
 * count its living host keeps.
 */
#include "engine/core/sequence_scheduler.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

// Returning normally sends the coroutine to its final suspension, so done() turns true and the
// scheduler destroys the frame as if the body had ended.
void Sequence::promise_type::unhandled_exception() {
    Log::Error("a timed sequence threw an exception; it is stopped");
}

double SequenceClock::Now() {
    Runtime* rt = Runtime::CurrentOrNull();
    return rt ? rt->Time() : 0.0;
}

std::uint64_t SequenceClock::Frame() {
    Runtime* rt = Runtime::CurrentOrNull();
    return rt ? rt->FrameCount() : 0;
}

SequenceScheduler::~SequenceScheduler() {
    Clear();
}

void SequenceScheduler::Clear() {
    for (auto* list : {&entries_, &added_})
        for (Entry& e : *list)
            if (e.handle) e.handle.destroy();
    entries_.clear();
    added_.clear();
}

SequenceHandle SequenceScheduler::Start(Component* host, Sequence sequence) {
    Sequence::Handle h = sequence.Release();
    if (!h) return {};
    if (!host || !host->IsActiveAndEnabled()) {
        // Like a sequence on an inactive object: it never starts.
        h.destroy();
        return {};
    }
    Entry e;
    // Incrementing first makes the lowest id 1, which leaves 0 for the empty handle.
    e.id = ++nextId_;
    e.handle = h;
    e.host = host;
    e.hostAlive = host->LivenessFlag();
    ++host->sequenceCount_;
    // Runs synchronously to its first wait.
    bool more = Resume(e);
    SequenceHandle handle{e.id};
    // Completed or stopped before its first wait: the frame goes now, and the returned id matches
    // no entry, so a later Stop with it does nothing.
    if (!more) {
        Finish(e);
        return handle;
    }
    if (ticking_ > 0)
        added_.push_back(e);
    else
        entries_.push_back(e);
    return handle;
}

bool SequenceScheduler::Resume(Entry& e) {
    e.running = true;
    // Cleared first so that the old wait cannot count again; a body that suspends without setting
    // a wait is due on the next tick.
    e.handle.promise().waitKind = Sequence::WaitKind::None;
    e.handle.resume();
    e.running = false;
    return !e.handle.done() && !e.stopped;
}

void SequenceScheduler::Finish(Entry& e) {
    if (e.handle) e.handle.destroy();
    e.handle = {};
    // Stopping a running sequence has already lowered the count and nulled the host, so finishing
    // it afterwards does not lower the count twice.
    if (e.hostAlive && *e.hostAlive && e.host) --e.host->sequenceCount_;
    e.host = nullptr;
    e.stopped = true;
}

void SequenceScheduler::Stop(SequenceHandle handle) {
    for (auto* list : {&entries_, &added_})
        for (Entry& e : *list)
            if (e.id == handle.id && !e.stopped) {
                if (e.running) {
                    e.stopped = true;  // destroyed once it suspends
                    if (e.hostAlive && *e.hostAlive && e.host) --e.host->sequenceCount_;
                    e.host = nullptr;
                } else {
                    Finish(e);
                }
                return;
            }
}

void SequenceScheduler::StopAll(const Component* host) {
    for (auto* list : {&entries_, &added_})
        for (Entry& e : *list)
            if (e.host == host && !e.stopped) {
                if (e.running) {
                    e.stopped = true;
                    if (e.hostAlive && *e.hostAlive && e.host) --e.host->sequenceCount_;
                    e.host = nullptr;
                } else {
                    Finish(e);
                }
            }
}

void SequenceScheduler::Tick(double now, std::uint64_t frame) {
    ++ticking_;
    // Tolerance for rounding in game time: a wait until 1.5 is already over at 1.49999995.
    constexpr double kEpsilon = 1e-7;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.stopped) continue;
        if (!e.hostAlive || !*e.hostAlive) {
            Finish(e);
            continue;
        }
        auto& p = e.handle.promise();
        bool ready = false;
        switch (p.waitKind) {
            case Sequence::WaitKind::None:
                ready = true;
                break;
            case Sequence::WaitKind::Frame:
                ready = frame >= p.resumeFrame;
                break;
            case Sequence::WaitKind::Time:
                ready = frame >= p.resumeFrame && now + kEpsilon >= p.resumeAt;
                break;
            case Sequence::WaitKind::Condition:
                ready = frame >= p.resumeFrame && (!p.condition || p.condition());
                break;
        }
        if (!ready || e.stopped) continue;
        Entry& cur = entries_[i];
        bool more = Resume(cur);
        Entry& after = entries_[i];
        if (!more) Finish(after);
    }
    --ticking_;
    std::erase_if(entries_, [](const Entry& e) { return e.stopped; });
    for (Entry& e : added_)
        if (!e.stopped) entries_.push_back(e);
    added_.clear();
}

std::size_t SequenceScheduler::RunningCount() const {
    std::size_t n = 0;
    for (auto* list : {&entries_, &added_})
        for (const Entry& e : *list) n += !e.stopped;
    return n;
}

}  // namespace engine
