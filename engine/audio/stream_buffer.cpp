/*
 * Passes frames between one writer and one reader by comparing two generation numbers. Request
 * raises want_, the writer notices it through NewRequest, and BeginGeneration answers by setting
 * have_ to the same number. Each side stores its other values first and its number last with
 * release, so an acquire load of the number also sees those values.
 */
#include "engine/audio/stream_buffer.h"

#include "engine/audio/audio_clip.h"

namespace engine {

StreamBuffer::StreamBuffer(std::shared_ptr<const AudioClip> clip)
    : clip_(std::move(clip)),
      channels_(clip_->channels),
      ring_(std::make_unique<std::int16_t[]>(kCapacity * static_cast<std::size_t>(channels_))) {}

void StreamBuffer::Request(std::size_t clipFrame) {
    consumed_.store(0, std::memory_order_relaxed);
    wantFrame_.store(clipFrame, std::memory_order_relaxed);
    want_.store(want_.load(std::memory_order_relaxed) + 1, std::memory_order_release);
}

bool StreamBuffer::NewRequest(std::uint32_t& generation, std::size_t& clipFrame) const {
    generation = want_.load(std::memory_order_acquire);
    // want_ starts at 1 and have_ at 0, so a new buffer already has frame 0 requested.
    if (generation == have_.load(std::memory_order_relaxed)) return false;
    clipFrame = static_cast<std::size_t>(wantFrame_.load(std::memory_order_relaxed));
    return true;
}

void StreamBuffer::BeginGeneration(std::uint32_t generation) {
    written_.store(0, std::memory_order_relaxed);
    have_.store(generation, std::memory_order_release);
}

std::size_t StreamBuffer::Room() const {
    const std::uint64_t written = written_.load(std::memory_order_relaxed);
    const std::uint64_t consumed = consumed_.load(std::memory_order_acquire);
    // A reader that has just asked for a new generation may have reset its count below ours.
    if (consumed > written) return 0;
    // With 40000 written and 10000 consumed, 30000 are held and 2768 more fit.
    const std::uint64_t held = written - consumed;
    return held >= kCapacity ? 0 : static_cast<std::size_t>(kCapacity - held);
}

}  // namespace engine
