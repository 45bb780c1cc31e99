/*
 * Decodes streamed clips piece by piece into ring buffers, so a voice can play without its whole
 * file in memory. Acquire adds an entry, Pump walks the entries, and FillOne gives each at most
 * one block; Pump is driven by the worker thread or by the caller. The entries, decoders and
 * messages are guarded by mutex_, which Pump holds until no buffer takes more, so other calls may
 * wait for it. wakeMutex_ serves only the worker's sleep and its stop.
 */
#include "engine/audio/audio_streamer.h"

#include <algorithm>
#include <chrono>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_decoder.h"

namespace engine {

namespace {
// Between two passes of the worker while buffers have room; a buffer holds 0.74 s, so the worker
// can fall behind by much more than this before a voice runs short.
constexpr auto kWorkerPause = std::chrono::milliseconds(5);
}  // namespace

AudioStreamer::AudioStreamer() = default;

// The thread must be joined before the members it uses go; destroying a joinable std::thread would
// also end the program.
AudioStreamer::~AudioStreamer() {
    StopWorker();
}

StreamBuffer* AudioStreamer::Acquire(std::shared_ptr<const AudioClip> clip) {
    std::lock_guard lock(mutex_);
    auto e = std::make_unique<Entry>();
    e->buffer = std::make_unique<StreamBuffer>(std::move(clip));
    StreamBuffer* b = e->buffer.get();
    entries_.push_back(std::move(e));
    wake_.notify_one();
    return b;
}

void AudioStreamer::Release(StreamBuffer* buffer) {
    std::lock_guard lock(mutex_);
    // The entry is only marked: buffer and decoder stay and still count in MemoryBytes. An unknown
    // pointer matches nothing.
    for (auto& e : entries_)
        if (e->buffer.get() == buffer) e->inUse = false;
}

void AudioStreamer::Fail(Entry& e, std::string message) {
    // The caller holds mutex_. The flag stops later fills, so a broken file is reported once per
    // entry.
    e.failed = true;
    errors_.push_back(std::move(message));
    hasErrors_ = true;
}

std::vector<std::string> AudioStreamer::TakeErrors() {
    if (!hasErrors_) return {};  // the usual frame: no lock taken
    std::lock_guard lock(mutex_);
    hasErrors_ = false;
    std::vector<std::string> out;
    out.swap(errors_);
    return out;
}

bool AudioStreamer::FillOne(Entry& e) {
    if (!e.inUse) return false;
    StreamBuffer& b = *e.buffer;
    std::uint32_t generation = 0;
    std::size_t from = 0;
    if (b.NewRequest(generation, from)) {
        if (!e.decoder && !e.failed) {
            std::string error;
            e.decoder = OpenAudioDecoder(b.Clip().streamPath, &error);
            if (!e.decoder) Fail(e, error + "; the sound stays silent");
        }
        from = std::min(from, b.Clip().streamFrames);
        if (e.decoder && !e.failed && !e.decoder->Seek(from))
            Fail(e, "audio clip \"" + b.Clip().streamPath + "\" cannot seek; the sound stays silent");
        e.nextFrame = from;
        b.BeginGeneration(generation);
    }
    if (e.failed || !e.decoder) return false;
    std::size_t room = b.Room();
    // Less than half a block (1024 frames) waits for more room: room 1000 decodes nothing, 1500
    // decodes up to 1500, 5000 up to 2048.
    if (room < kBlockFrames / 2) return false;
    std::size_t want = std::min(room, kBlockFrames);
    const std::size_t clipFrames = b.Clip().streamFrames;
    std::uint64_t written = b.Written();
    std::size_t done = 0;
    while (done < want) {
        if (e.nextFrame >= clipFrames) {
            if (!b.Looping()) break;  // a one-shot ends; the reader sounds silence past its end
            if (!e.decoder->Seek(0)) break;
            e.nextFrame = 0;
        }
        // The ring wraps: write at most up to its end, then go round.
        const std::size_t atRing = static_cast<std::size_t>((written + done) % StreamBuffer::kCapacity);
        // A looped clip of 1000 frames fills a block of 2048 as 1000 + 1000 + 48, with another cut
        // where the ring wraps.
        std::size_t n = std::min({want - done, clipFrames - e.nextFrame, StreamBuffer::kCapacity - atRing});
        const std::size_t got = e.decoder->Read(b.WriteAt(written + done), n);
        done += got;
        e.nextFrame += got;
        if (got < n) {
            // The file ended early (cut or damaged): take the shorter length as its end.
            e.nextFrame = clipFrames;
            if (got == 0 && !b.Looping()) break;
        }
    }
    if (done > 0) b.Commit(written + done);
    return done > 0;
}

bool AudioStreamer::Pump() {
    std::lock_guard lock(mutex_);
    bool any = false;
    for (bool more = true; more;) {
        more = false;
        // The |= calls FillOne for every entry even once more is true, so the buffers fill in turn
        // and none starves the rest.
        for (auto& e : entries_) more |= FillOne(*e);
        any |= more;
    }
    return any;
}

void AudioStreamer::StartWorker() {
    if (worker_.joinable()) return;
    stop_ = false;
    worker_ = std::thread([this] { WorkerLoop(); });
}

void AudioStreamer::StopWorker() {
    if (!worker_.joinable()) return;
    {
        // Under the lock the flag cannot change between the worker's check and its sleep, so the
        // notify is not missed.
        std::lock_guard lock(wakeMutex_);
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void AudioStreamer::WorkerLoop() {
    while (!stop_) {
        Pump();
        std::unique_lock lock(wakeMutex_);
        wake_.wait_for(lock, kWorkerPause, [this] { return stop_.load(); });
    }
}

std::size_t AudioStreamer::BufferCount() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

std::size_t AudioStreamer::MemoryBytes() const {
    std::lock_guard lock(mutex_);
    std::size_t bytes = 0;
    for (const auto& e : entries_)
        bytes += e->buffer->MemoryBytes() + (e->decoder ? e->decoder->MemoryBytes() : 0);
    return bytes;
}

}  // namespace engine
