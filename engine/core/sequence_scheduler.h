#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace engine {

class Component;

// Runs the timed sequences of every component, once per frame after the updates.
class SequenceScheduler {
  public:
    ~SequenceScheduler();

    SequenceHandle Start(Component* host, Sequence sequence);
    void Stop(SequenceHandle handle);
    void StopAll(const Component* host);
    // Resumes every sequence whose wait is over at game time `now` in frame `frame`.
    void Tick(double now, std::uint64_t frame);
    std::size_t RunningCount() const;
    void Clear();

  private:
    struct Entry {
        std::uint64_t id = 0;
        Sequence::Handle handle;
        Component* host = nullptr;
        Liveness hostAlive;
        bool stopped = false;
        bool running = false;
    };
    bool Resume(Entry& e);
    void Finish(Entry& e);

    std::vector<Entry> entries_;
    std::vector<Entry> added_;  // started while ticking; joins after the tick
    std::uint64_t nextId_ = 0;
    int ticking_ = 0;
};

}  // namespace engine
