/*
 * Plays the clip with the browser's decoder, keeping only the frame table and one picture on this
 * side. Open reads timing and size from the container itself, then asks the page for a handle; no
 * picture has been fetched at that point. Prepared polls for frame 0 and FrameAt for the frame due
 * at the given time, both writing into current_. They need to be called repeatedly, since nothing
 * here waits for the browser.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/video/video_clip.h"
#include "engine/video/webp_frame_table.h"

// The web build's clip: the frame table and canvas size are read from the WebP container here; the
// pictures are decoded by the browser (backends/web/playmap_library.js), a frame at a time.
extern "C" {
int playmap_video_open(const char* path, int width, int height);
// The callers below read a positive result as the delivered frame's index plus one, zero as not
// ready yet and a negative one as a failure.
int playmap_video_poll(int handle, int index, unsigned char* rgba);
void playmap_video_close(int handle);
}

namespace engine {
namespace {

const Image kNoPicture{};

bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

}  // namespace

VideoClip::~VideoClip() {
    Close();
}

void VideoClip::Close() {
    // Handle 0 means no clip, so closing twice does not reach the page a second time.
    if (webClip_) playmap_video_close(webClip_);
    webClip_ = 0;
    firstFrameReady_ = false;
    path_.clear();
    data_ = {};
    width_ = height_ = 0;
    frameEndsMs_ = {};
    current_ = {};
    ahead_ = {};
    currentIndex_ = aheadIndex_ = -1;
    decodedCount_ = 0;
    failed_ = false;
}

bool VideoClip::Open(const std::string& path, std::string* error) {
    Close();
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(error, "cannot open video clip " + path + ": no such file or not readable");
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) return Fail(error, "video clip " + path + " is empty");
    std::vector<int> ends;
    int w = 0, h = 0;
    if (!ReadWebpFrameTable(bytes, w, h, ends))
        return Fail(error,
                    "video clip " + path + " is not a readable animated WebP file (damaged or cut short)");
    if (playback_.width > 0 && playback_.height > 0) {  // shown smaller: decoded at that size
        // The scale is taken before w and h are overwritten: an 800x600 clip in 400x400 gives 0.5
        // and becomes 400x300. The 1.0 keeps a small clip from being enlarged.
        double scale = std::min(
            {static_cast<double>(playback_.width) / w, static_cast<double>(playback_.height) / h, 1.0});
        w = std::max(1, static_cast<int>(std::lround(w * scale)));
        h = std::max(1, static_cast<int>(std::lround(h * scale)));
    }
    int handle = playmap_video_open(path.c_str(), w, h);
    if (!handle) return Fail(error, "video clip " + path + ": the browser cannot read it");
    webClip_ = handle;
    path_ = path;
    width_ = w;
    height_ = h;
    frameEndsMs_ = std::move(ends);
    // Polling hands over a bare pointer to these pixels, so they need their full size before the
    // first poll.
    current_.Resize(width_, height_);
    Log::Info("video clip " + path_ + ": " + std::to_string(width_) + "x" + std::to_string(height_) + ", " +
              std::to_string(FrameCount()) + " frames, decoded by the browser");
    return true;
}

// Although const, this moves loading on by polling into current_ until frame 0 arrives or fails.
// After such a failure it returns true, yet FrameAt still gives the empty picture.
bool VideoClip::Prepared() const {
    if (!webClip_) return false;
    if (!firstFrameReady_ && !failed_) {
        auto* self = const_cast<VideoClip*>(this);
        int r = playmap_video_poll(webClip_, 0, self->current_.pixels.data());
        if (r > 0) {
            firstFrameReady_ = true;
            self->currentIndex_ = r - 1;
        } else if (r < 0) {
            self->failed_ = true;
            Log::Error("video clip " + path_ + ": the first frame cannot be decoded");
        }
    }
    return firstFrameReady_ || failed_;  // a broken clip does not hold start-up back
}

int VideoClip::FrameIndexAt(double seconds) const {
    if (frameEndsMs_.empty()) return -1;
    if (!(seconds > 0.0)) return 0;
    double ms = seconds * 1000.0 + 1e-6;
    if (ms >= frameEndsMs_.back()) return FrameCount() - 1;
    // Finds the first end later than the time: with ends 40, 41, 81, a time of 0.04 s gives index
    // 1.
    auto it = std::upper_bound(frameEndsMs_.begin(), frameEndsMs_.end(), static_cast<int>(std::floor(ms)));
    return static_cast<int>(it - frameEndsMs_.begin());
}

const Image& VideoClip::FrameAt(double seconds) {
    if (!Prepared() || !firstFrameReady_) return kNoPicture;
    // The index is worked out anew on each call, so a slow decoder skips frames instead of falling
    // behind the clock.
    int index = FrameIndexAt(seconds);
    if (index != currentIndex_ && !failed_) {
        // The frame shown stays until the browser has decoded the wanted one.
        int r = playmap_video_poll(webClip_, index, current_.pixels.data());
        if (r > 0) {
            currentIndex_ = r - 1;
            ++decodedCount_;
        } else if (r < 0) {
            failed_ = true;
            Log::Error("video clip " + path_ + ": a frame cannot be decoded; holding the last good frame");
        }
    }
    return current_;
}

// The file's bytes are local to Open and already freed, and what the browser holds is not counted.
std::size_t VideoClip::MemoryBytes() const {
    return current_.pixels.capacity() + frameEndsMs_.capacity() * sizeof(int);
}

}  // namespace engine
