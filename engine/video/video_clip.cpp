#include "engine/video/video_clip.h"

#include <webp/demux.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

#include "engine/core/log.h"

namespace engine {
namespace {

const Image kNoPicture{};

bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

}  // namespace

// Decodes the frame ahead while the caller shows the current one. The decoder and `ahead_` belong
// to the worker from a request until it is done, and to the caller otherwise.
struct VideoClip::Worker {
    std::thread thread;
    std::mutex mutex;
    std::condition_variable changed;
    bool requested = false;  // a frame ahead is asked for
    bool busy = false;       // asked for and not yet decoded
    bool stop = false;
    bool ok = false;  // the last frame decoded well
};

VideoClip::VideoClip() = default;

VideoClip::~VideoClip() {
    Close();
}

void VideoClip::WaitForWorker() {
    if (!worker_) return;
    std::unique_lock lock(worker_->mutex);
    worker_->changed.wait(lock, [this] { return !worker_->busy; });
    if (worker_->requested) {
        worker_->requested = false;
        if (worker_->ok) aheadIndex_ = currentIndex_ + 1;
    }
}

void VideoClip::ReportFailure() {
    if (!failed_ || failureReported_) return;
    failureReported_ = true;
    Log::Error("video clip " + path_ + ": frame " + std::to_string(decodedCount_ + 1) +
               " cannot be decoded; holding the last good frame");
}

void VideoClip::Close() {
    if (worker_) {
        {
            std::lock_guard lock(worker_->mutex);
            worker_->stop = true;
        }
        worker_->changed.notify_all();
        worker_->thread.join();
        worker_.reset();
    }
    if (decoder_) WebPAnimDecoderDelete(decoder_);
    decoder_ = nullptr;
    path_.clear();
    data_ = {};
    width_ = height_ = 0;
    frameEndsMs_ = {};
    current_ = {};
    ahead_ = {};
    currentIndex_ = aheadIndex_ = -1;
    decodedCount_ = 0;
    failed_ = false;
    failureReported_ = false;
}

bool VideoClip::Open(const std::string& path, std::string* error) {
    Close();
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(error, "cannot open video clip " + path + ": no such file or not readable");
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return Fail(error, "cannot read video clip " + path);
    if (bytes.empty()) return Fail(error, "video clip " + path + " is empty");

    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options))
        return Fail(error, "cannot start the WebP decoder for " + path);
    options.color_mode = MODE_RGBA;  // straight alpha, bytes R, G, B, A
    options.use_threads = 0;
    data_ = std::move(bytes);
    WebPData webp{data_.data(), data_.size()};
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&webp, &options);
    if (!decoder) {
        data_ = {};
        return Fail(error,
                    "video clip " + path + " is not a readable animated WebP file (damaged or cut short)");
    }

    WebPAnimInfo info;
    if (!WebPAnimDecoderGetInfo(decoder, &info) || info.frame_count == 0 || info.canvas_width == 0 ||
        info.canvas_height == 0) {
        WebPAnimDecoderDelete(decoder);
        data_ = {};
        return Fail(error, "video clip " + path + " has no frames");
    }

    // Frame timing from the container, without decoding any picture.
    std::vector<int> ends;
    ends.reserve(info.frame_count);
    const WebPDemuxer* demux = WebPAnimDecoderGetDemuxer(decoder);
    WebPIterator it;
    int total = 0;
    if (WebPDemuxGetFrame(demux, 1, &it)) {
        do {
            total += std::max(it.duration, 1);
            ends.push_back(total);
        } while (WebPDemuxNextFrame(&it));
        WebPDemuxReleaseIterator(&it);
    }
    if (ends.size() != info.frame_count) {
        WebPAnimDecoderDelete(decoder);
        data_ = {};
        return Fail(error, "video clip " + path + " has an unreadable frame table");
    }

    decoder_ = decoder;
    path_ = path;
    width_ = static_cast<int>(info.canvas_width);
    height_ = static_cast<int>(info.canvas_height);
    frameEndsMs_ = std::move(ends);
    current_.Resize(width_, height_);
    ahead_.Resize(width_, height_);
    if (!DecodeNextInto(&current_)) {
        std::string p = path_;
        Close();
        return Fail(error, "video clip " + p + ": the first frame cannot be decoded");
    }
    currentIndex_ = 0;
    worker_ = std::make_unique<Worker>();
    worker_->thread = std::thread([this] {
        Worker& w = *worker_;
        std::unique_lock lock(w.mutex);
        for (;;) {
            w.changed.wait(lock, [&w] { return w.stop || w.busy; });
            if (w.stop) return;
            lock.unlock();
            const bool ok = DecodeNextInto(&ahead_);
            lock.lock();
            w.ok = ok;
            w.busy = false;
            w.changed.notify_all();
        }
    });
    DecodeAhead();
    Log::Info("video clip " + path_ + ": " + std::to_string(width_) + "x" + std::to_string(height_) + ", " +
              std::to_string(FrameCount()) + " frames, " + std::to_string(Duration()) + " s, " +
              std::to_string(MemoryBytes() / 1024) + " KiB held while playing");
    return true;
}

int VideoClip::FrameIndexAt(double seconds) const {
    if (frameEndsMs_.empty()) return -1;
    if (!(seconds > 0.0)) return 0;       // also NaN
    double ms = seconds * 1000.0 + 1e-6;  // 0.57 s is frame time 570 ms, not 569.999...
    if (ms >= frameEndsMs_.back()) return FrameCount() - 1;
    auto it = std::upper_bound(frameEndsMs_.begin(), frameEndsMs_.end(), static_cast<int>(std::floor(ms)));
    return static_cast<int>(it - frameEndsMs_.begin());
}

const Image& VideoClip::FrameAt(double seconds) {
    if (!Prepared()) return kNoPicture;
    int index = FrameIndexAt(seconds);
    if (index != currentIndex_ && !failed_) SeekTo(index);
    if (failed_) ReportFailure();
    return current_;
}

bool VideoClip::SeekTo(int index) {
    // The worker may still be on the frame ahead: wait for it (mostly it has long been done).
    WaitForWorker();
    if (index == aheadIndex_) {
        std::swap(current_, ahead_);
        currentIndex_ = index;
        aheadIndex_ = -1;
        DecodeAhead();
        return true;
    }
    // Frames build on one another, so the decoder only moves forward; going back means rewinding.
    if (index < decodedCount_ && !Rewind()) return false;
    while (decodedCount_ < index) {
        if (!DecodeNextInto(nullptr)) return false;
    }
    if (!DecodeNextInto(&current_)) return false;
    currentIndex_ = index;
    aheadIndex_ = -1;
    DecodeAhead();
    return true;
}

void VideoClip::DecodeAhead() {
    int next = currentIndex_ + 1;
    if (failed_ || next >= FrameCount() || decodedCount_ != next) return;
    if (!worker_) {
        if (DecodeNextInto(&ahead_)) aheadIndex_ = next;
        return;
    }
    {
        std::lock_guard lock(worker_->mutex);
        worker_->requested = true;
        worker_->busy = true;
    }
    worker_->changed.notify_all();
}

bool VideoClip::Rewind() {
    WebPAnimDecoderReset(decoder_);
    decodedCount_ = 0;
    aheadIndex_ = -1;
    return true;
}

bool VideoClip::DecodeNextInto(Image* target) {
    std::uint8_t* canvas = nullptr;
    int timestamp = 0;
    if (!WebPAnimDecoderHasMoreFrames(decoder_) || !WebPAnimDecoderGetNext(decoder_, &canvas, &timestamp) ||
        !canvas) {
        failed_ = true;  // reported by the caller's thread (the worker does not write to the log)
        return false;
    }
    ++decodedCount_;
    if (target) std::memcpy(target->pixels.data(), canvas, static_cast<std::size_t>(width_) * height_ * 4);
    return true;
}

std::size_t VideoClip::MemoryBytes() const {
    if (!Prepared()) return 0;
    std::size_t frame = static_cast<std::size_t>(width_) * height_ * 4;
    // The decoder keeps the canvas and the previous canvas (for frame disposal).
    return data_.capacity() + 2 * frame + current_.pixels.capacity() + ahead_.pixels.capacity() +
           frameEndsMs_.capacity() * sizeof(int);
}

}  // namespace engine
