/*
 * Plays animated WebP clips from a file held in memory, along one of two paths chosen in Open. The
 * direct path decodes any frame on its own, either when asked for or ahead on a thread; the
 * ordinary path runs an animation decoder that only moves forward and keeps one frame ready. Both
 * show current_ and leave the last good picture there when decoding fails. On the threaded path,
 * mutex_ guards next_, nextIndex_, wanted_ and stop_, while current_ belongs to the calling side.
 */
#include "engine/video/video_clip.h"

#include <webp/decode.h>
#include <webp/demux.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

namespace engine {
namespace {

// FrameAt returns a reference, so the empty picture needs to outlive the call.
const Image kNoPicture{};

}  // namespace

// The thread reads through demux_, so it is joined before the demuxer is deleted. Pointers are
// reset because Open calls this first, whatever state the clip is in.
void VideoClip::Close() {
    StopDecoder();
    if (demux_) WebPDemuxDelete(demux_);
    demux_ = nullptr;
    direct_ = false;
    next_ = {};
    nextIndex_ = wanted_ = -1;
    if (decoder_) WebPAnimDecoderDelete(decoder_);
    decoder_ = nullptr;
    ForgetFrames();
}

bool VideoClip::Open(const std::string& path, std::string* error) {
    Close();
    std::vector<std::uint8_t> bytes;
    if (!ReadClipFile(path, bytes, error)) return false;

    // The demuxer and the animation decoder point into these bytes without copying them, so data_
    // must not be resized or replaced while either exists.
    data_ = std::move(bytes);
    data_.shrink_to_fit();  // read in growing steps; keep only the file
    if (OpenDirect(path, error)) return true;
    // An error text here means the clip qualified for direct playback but its first frame failed,
    // so the ordinary path is not tried.
    if (error && !error->empty()) {
        data_ = {};
        return false;
    }

    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options))
        return Fail(error, "cannot start the WebP decoder for " + path);
    options.color_mode = MODE_RGBA;  // straight alpha, bytes R, G, B, A
    options.use_threads = 0;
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
            // Stores running end times: durations 40, 0 and 60 ms give 40, 41 and 101. The 1 ms
            // floor keeps the ends strictly rising, so each frame has a time span of its own.
            total += std::max(it.duration, 1);
            ends.push_back(total);
        } while (WebPDemuxNextFrame(&it));
        WebPDemuxReleaseIterator(&it);
    }
    // Frame count and end times must agree, since an index taken from one is used against the
    // other.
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
    // Sized before the first decode because DecodeNextInto copies a full canvas without checking
    // the target's size.
    current_.Resize(width_, height_);
    ahead_.Resize(width_, height_);
    if (!DecodeNextInto(&current_)) {
        // Copied first, so the message does not depend on what Close leaves in path_.
        std::string p = path_;
        Close();
        return Fail(error, "video clip " + p + ": the first frame cannot be decoded");
    }
    currentIndex_ = 0;
    DecodeAhead();
    Log::Info("video clip " + path_ + ": " + std::to_string(width_) + "x" + std::to_string(height_) + ", " +
              std::to_string(FrameCount()) + " frames, " + std::to_string(Duration()) + " s, " +
              std::to_string(MemoryBytes() / 1024) + " KiB held while playing");
    return true;
}

// The returned reference is to a reused buffer, so its pixels change when a later call shows
// another frame.
const Image& VideoClip::FrameAt(double seconds) {
    if (!Prepared()) return kNoPicture;
    int index = FrameIndexAt(seconds);
    if (direct_) return FrameAtDirect(index);
    if (index != currentIndex_ && !failed_) SeekTo(index);
    return current_;
}

// Suppose frame 4 is shown and 5 is ready, so decodedCount_ is 6. Asking for 5 just swaps buffers;
// asking for 8 decodes 6 and 7 without copying them, then 8 into current_; asking for 2 rewinds
// and replays 0 and 1 first.
bool VideoClip::SeekTo(int index) {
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
    // The decoder must stand exactly at the following frame: with frame 4 shown, decodedCount_ has
    // to be 5. After the last frame nothing is prepared, so looping to the start goes through
    // Rewind.
    if (failed_ || next >= FrameCount() || decodedCount_ != next) return;
    if (DecodeNextInto(&ahead_)) aheadIndex_ = next;
}

bool VideoClip::Rewind() {
    WebPAnimDecoderReset(decoder_);
    decodedCount_ = 0;
    aheadIndex_ = -1;
    return true;
}

// A null target advances the decoder without keeping the picture. After a failure failed_ makes
// FrameAt stop seeking, so current_ stays as it was.
bool VideoClip::DecodeNextInto(Image* target) {
    std::uint8_t* canvas = nullptr;
    int timestamp = 0;
    if (!WebPAnimDecoderHasMoreFrames(decoder_) || !WebPAnimDecoderGetNext(decoder_, &canvas, &timestamp) ||
        !canvas) {
        if (!failed_)
            Log::Error("video clip " + path_ + ": frame " + std::to_string(decodedCount_ + 1) +
                       " cannot be decoded; holding the last good frame");
        failed_ = true;
        return false;
    }
    ++decodedCount_;
    // The canvas belongs to the decoder and is overwritten by its next step, hence the copy.
    // Casting the width first keeps the product out of int range limits.
    if (target) std::memcpy(target->pixels.data(), canvas, static_cast<std::size_t>(width_) * height_ * 4);
    return true;
}

// ---------------------------------------------------------------- frame by frame

// Opens the clip for frame-by-frame playback when that was asked for and every frame is a whole
// picture that needs nothing of the one before. False with `error` untouched when the clip does
// not qualify (it then plays the ordinary way); false with `error` set when it cannot be read.
bool VideoClip::OpenDirect(const std::string& path, std::string* error) {
    // Either a positive screen dimension or the background flag counts as asking for direct
    // playback.
    if (playback_.width <= 0 && playback_.height <= 0 && !playback_.background) return false;
    WebPData webp{data_.data(), data_.size()};
    WebPDemuxer* demux = WebPDemux(&webp);
    if (!demux) return false;  // the ordinary path reports what is wrong
    const int canvasW = static_cast<int>(WebPDemuxGetI(demux, WEBP_FF_CANVAS_WIDTH));
    const int canvasH = static_cast<int>(WebPDemuxGetI(demux, WEBP_FF_CANVAS_HEIGHT));
    std::vector<int> ends;
    bool whole = canvasW > 0 && canvasH > 0;
    WebPIterator it;
    int total = 0;
    if (whole && WebPDemuxGetFrame(demux, 1, &it)) {
        do {
            // The frame has to cover the canvas from its corner and replace what was there; an
            // opaque one does so under either blend method. The first frame that fails this ends
            // the loop.
            whole = whole && it.x_offset == 0 && it.y_offset == 0 && it.width == canvasW &&
                    it.height == canvasH && (!it.has_alpha || it.blend_method == WEBP_MUX_NO_BLEND);
            total += std::max(it.duration, 1);
            ends.push_back(total);
        } while (whole && WebPDemuxNextFrame(&it));
        WebPDemuxReleaseIterator(&it);
    }
    if (!whole || ends.empty()) {
        WebPDemuxDelete(demux);
        return false;
    }
    // From here the clip owns the demuxer, so later failures clean up through Close.
    demux_ = demux;
    direct_ = true;
    path_ = path;
    // Shown no larger than the clip; a smaller screen gets the clip decoded smaller, same aspect.
    width_ = canvasW;
    height_ = canvasH;
    if (playback_.width > 0 && playback_.height > 0) {
        // A 1920 x 1080 clip on a 1280 x 800 screen: min(1, 0.667, 0.741) gives 1280 x 720. The
        // floor of 1 below keeps a very thin clip from rounding to nothing.
        double scale = std::min({1.0, static_cast<double>(playback_.width) / canvasW,
                                 static_cast<double>(playback_.height) / canvasH});
        width_ = std::max(1, static_cast<int>(std::lround(canvasW * scale)));
        height_ = std::max(1, static_cast<int>(std::lround(canvasH * scale)));
    }
    frameEndsMs_ = std::move(ends);
    current_.Resize(width_, height_);
    // Decoded on the calling thread before any other starts, so Open can report a failure and
    // there is a picture to show at once.
    if (!DecodeDirect(0, current_)) {
        std::string p = path_;
        Close();
        if (error) *error = "video clip " + p + ": the first frame cannot be decoded";
        return false;
    }
    currentIndex_ = 0;
    if (playback_.background) {
        next_.Resize(width_, height_);
        // Set before the thread starts, so it finds frame 1 wanted without being woken; -1 means
        // nothing is wanted.
        wanted_ = FrameCount() > 1 ? 1 : -1;
        stop_ = false;
        thread_ = std::thread([this] { RunDecoder(); });
    }
    Log::Info("video clip " + path_ + ": " + std::to_string(canvasW) + "x" + std::to_string(canvasH) +
              " shown at " + std::to_string(width_) + "x" + std::to_string(height_) + ", " +
              std::to_string(FrameCount()) + " frames, decoded " +
              (playback_.background ? "ahead on a thread" : "when shown"));
    return true;
}

bool VideoClip::DecodeDirect(int index, Image& into) const {
    WebPIterator it;
    // libwebp numbers frames from 1 and takes 0 as the last one, hence the + 1.
    if (!WebPDemuxGetFrame(demux_, index + 1, &it)) return false;
    WebPDecoderConfig config;
    bool ok = WebPInitDecoderConfig(&config);
    if (ok) {
        if (width_ != it.width || height_ != it.height) {
            config.options.use_scaling = 1;
            config.options.scaled_width = width_;
            config.options.scaled_height = height_;
        }
        config.output.colorspace = MODE_RGBA;
        // Makes libwebp write straight into the image, which must already be width_ x height_ at 4
        // bytes a pixel. Freeing the output buffer afterwards leaves this memory alone.
        config.output.is_external_memory = 1;
        config.output.u.RGBA.rgba = into.pixels.data();
        config.output.u.RGBA.stride = width_ * 4;
        config.output.u.RGBA.size = into.pixels.size();
        ok = WebPDecode(it.fragment.bytes, it.fragment.size, &config) == VP8_STATUS_OK;
        WebPFreeDecBuffer(&config.output);
    }
    WebPDemuxReleaseIterator(&it);
    return ok;
}

const Image& VideoClip::FrameAtDirect(int index) {
    if (index == currentIndex_ || failed_) return current_;
    if (!thread_.joinable()) {
        // Decoded when asked for: one decode per frame shown.
        if (DecodeDirect(index, current_)) {
            currentIndex_ = index;
        } else {
            failed_ = true;
            Log::Error("video clip " + path_ + ": frame " + std::to_string(index + 1) +
                       " cannot be decoded; holding the last good frame");
        }
        return current_;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (nextIndex_ == index) {
            // The swap hands the picture just replaced to the thread as its next buffer, so no
            // pixels are copied.
            std::swap(current_, next_);
            currentIndex_ = index;
            nextIndex_ = -1;
            // In a 10-frame clip, showing 7 requests 8, while showing 9 requests nothing and lets
            // the thread sleep.
            wanted_ = index + 1 < FrameCount() ? index + 1 : -1;
        } else {
            wanted_ = index;  // not ready yet, or another frame is ready: go straight to this one
            nextIndex_ = -1;
        }
    }
    wake_.notify_one();
    return current_;  // until the wanted frame is ready, the one before stays shown
}

void VideoClip::RunDecoder() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        // Sleeps while nothing is wanted or the wanted frame already waits in next_.
        wake_.wait(lock, [this] { return stop_ || (wanted_ >= 0 && nextIndex_ != wanted_); });
        if (stop_) return;
        const int index = wanted_;
        // Moved out so that the slow decode runs unlocked and FrameAtDirect never waits for it.
        // nextIndex_ is -1 meanwhile, which keeps the emptied next_ from being swapped in.
        Image buffer = std::move(next_);
        lock.unlock();
        bool ok = DecodeDirect(index, buffer);
        lock.lock();
        next_ = std::move(buffer);
        if (!ok) {
            Log::Error("video clip " + path_ + ": frame " + std::to_string(index + 1) +
                       " cannot be decoded; holding the last good frame");
            // Without this the wait condition would still hold and the same frame would be retried
            // at once.
            wanted_ = -1;
            continue;
        }
        if (wanted_ == index) nextIndex_ = index;  // else a later frame is wanted now: go again
    }
}

void VideoClip::StopDecoder() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so the thread cannot miss it between testing its condition and going
        // to sleep. The join then waits out any decode in progress.
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
    stop_ = false;
}

std::size_t VideoClip::MemoryBytes() const {
    if (direct_)
        return data_.capacity() + current_.pixels.capacity() + next_.pixels.capacity() +
               frameEndsMs_.capacity() * sizeof(int);
    if (!Prepared()) return 0;
    // One RGBA canvas: 1280 x 720 takes 3,686,400 bytes.
    std::size_t frame = static_cast<std::size_t>(width_) * height_ * 4;
    // The decoder keeps the canvas and the previous canvas (for frame disposal).
    return data_.capacity() + 2 * frame + current_.pixels.capacity() + ahead_.pixels.capacity() +
           frameEndsMs_.capacity() * sizeof(int);
}

}  // namespace engine
