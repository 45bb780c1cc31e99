#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

struct AudioClip;

// The decoded frames just ahead of one voice that plays a streamed clip: a ring filled by the
// streamer (one thread) and read by the mixer (one other thread, or the same one), without locks.
//
// The reader asks for the frames from a clip frame on with Request: that starts a new generation,
// and the writer, once it sees it, seeks there and fills the ring with the frames in playing order
// (across the loop point while the voice loops). Counts are frames since the generation's start;
// the reader only trusts them while the writer's generation is the one it asked for.
class StreamBuffer {
  public:
    static constexpr std::size_t kCapacity = 32768;  // frames: 0.74 s at 44.1 kHz

    StreamBuffer(std::shared_ptr<const AudioClip> clip);
    const AudioClip& Clip() const { return *clip_; }
    int Channels() const { return channels_; }

    // --- the reader ---
    // Frames from `clipFrame` on, from now; what the ring held is dropped.
    void Request(std::size_t clipFrame);
    // The clip frame the frames last asked for start at.
    std::size_t RequestedFrame() const {
        return static_cast<std::size_t>(wantFrame_.load(std::memory_order_relaxed));
    }
    // Whether the writer works on the frames last asked for.
    bool Ready() const {
        return have_.load(std::memory_order_acquire) == want_.load(std::memory_order_relaxed);
    }
    // Frames written in this generation (trust only while Ready).
    std::uint64_t Written() const { return written_.load(std::memory_order_acquire); }
    std::uint64_t Consumed() const { return consumed_.load(std::memory_order_relaxed); }
    // Frames before `frame` (since the generation's start) are no longer needed.
    void Consume(std::uint64_t frame) { consumed_.store(frame, std::memory_order_release); }
    // The sample of frame `frame` (since the generation's start), channel `c`.
    std::int16_t At(std::uint64_t frame, int c) const {
        return ring_[(frame % kCapacity) * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(c)];
    }
    void SetLooping(bool loop) { loop_.store(loop, std::memory_order_relaxed); }

    // --- the writer ---
    // The generation asked for and its first clip frame, when it differs from the one being written.
    bool NewRequest(std::uint32_t& generation, std::size_t& clipFrame) const;
    // Starts writing the generation: nothing written yet.
    void BeginGeneration(std::uint32_t generation);
    std::uint32_t WriterGeneration() const { return have_.load(std::memory_order_relaxed); }
    // Frames the writer may add now without overwriting what the reader still needs.
    std::size_t Room() const;
    // Where the next `frames` frames go: up to two runs of ring memory.
    std::int16_t* WriteAt(std::uint64_t frame) {
        return ring_.get() + (frame % kCapacity) * static_cast<std::size_t>(channels_);
    }
    void Commit(std::uint64_t writtenNow) { written_.store(writtenNow, std::memory_order_release); }
    bool Looping() const { return loop_.load(std::memory_order_relaxed); }

    std::size_t MemoryBytes() const {
        return kCapacity * static_cast<std::size_t>(channels_) * sizeof(std::int16_t);
    }

  private:
    std::shared_ptr<const AudioClip> clip_;
    int channels_;
    std::unique_ptr<std::int16_t[]> ring_;
    std::atomic<std::uint32_t> want_{1};
    std::atomic<std::uint64_t> wantFrame_{0};
    std::atomic<std::uint32_t> have_{0};
    std::atomic<std::uint64_t> written_{0};
    std::atomic<std::uint64_t> consumed_{0};
    std::atomic<bool> loop_{false};
};

}  // namespace engine
