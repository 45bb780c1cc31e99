#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/stream_buffer.h"

namespace engine {

class AudioDecoder;

// Keeps the stream buffers of streamed clips filled: each buffer gets its own decoder, which reads
// the clip's file in blocks a little ahead of the voice. Filling happens on a worker thread (the
// game window, whose mixer runs in the device's callback) or in Pump, called by whoever renders
// (tests, a build without threads). Buffers live until the streamer is destroyed, so the mixer's
// threads may hold them freely (a voice takes one when it is given a streamed clip, once).
class AudioStreamer {
  public:
    static constexpr std::size_t kBlockFrames = 2048;  // decoded per step of one buffer

    AudioStreamer();
    ~AudioStreamer();
    AudioStreamer(const AudioStreamer&) = delete;
    AudioStreamer& operator=(const AudioStreamer&) = delete;

    // A new buffer for a voice that plays `clip` (main thread); it starts filling from the clip's start.
    StreamBuffer* Acquire(std::shared_ptr<const AudioClip> clip);
    // The voice no longer plays from it: it is no longer filled.
    void Release(StreamBuffer* buffer);

    // Fills every buffer that has room, one block each per pass, until none has; returns whether
    // anything was decoded. Safe to call while the worker runs (the two take turns).
    bool Pump();

    // Runs Pump on a thread of its own, a few milliseconds apart while buffers have room.
    void StartWorker();
    void StopWorker();
    bool WorkerRunning() const { return worker_.joinable(); }

    std::size_t BufferCount() const;
    // The rings and the decoders' own memory.
    std::size_t MemoryBytes() const;
    // Messages of files that could not be streamed, for the main thread to log (the worker does
    // not write to the log itself).
    std::vector<std::string> TakeErrors();

  private:
    struct Entry {
        std::unique_ptr<StreamBuffer> buffer;
        std::unique_ptr<AudioDecoder> decoder;  // opened by the first fill
        std::size_t nextFrame = 0;              // clip frame the decoder reads next
        bool inUse = true;
        bool failed = false;  // the file could not be read: the buffer stays silent
    };
    void Fail(Entry& e, std::string message);
    bool FillOne(Entry& e);
    void WorkerLoop();

    mutable std::mutex mutex_;  // the entry list and the decoders (Pump holds it)
    std::vector<std::unique_ptr<Entry>> entries_;
    std::thread worker_;
    std::mutex wakeMutex_;
    std::condition_variable wake_;
    std::atomic<bool> stop_{false};
    std::vector<std::string> errors_;  // guarded by mutex_
    std::atomic<bool> hasErrors_{false};
};

}  // namespace engine
