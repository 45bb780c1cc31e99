/*
 * Plays a clip by polling the browser for one picture at a time, while frame times come from a
 * table that Open reads out of the file. Open gets a handle and sizes current_; Prepared then
 * polls for frame 0, and FrameAt polls for later frames into the same buffer. A poll that has
 * nothing yet leaves the old picture showing, and a failed one ends polling until the clip is
 * opened again.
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
int playmap_video_poll(int handle, int index, unsigned char* rgba);
void playmap_video_close(int handle);
}

namespace engine {
namespace {

const Image kNoPicture{};

}  // namespace

void VideoClip::Close() {
    if (webClip_) playmap_video_close(webClip_);
    webClip_ = 0;
    firstFrameReady_ = false;
    ForgetFrames();
}

// The members are filled only after every step that can fail, so a failed Open leaves the clip as
// empty as Close made it.
bool VideoClip::Open(const std::string& path, std::string* error) {
    Close();
    std::vector<std::uint8_t> bytes;
    if (!ReadClipFile(path, bytes, error)) return false;
    std::vector<int> ends;
    int w = 0, h = 0;
    if (!ReadWebpFrameTable(bytes, w, h, ends))
        return Fail(error,
                    "video clip " + path + " is not a readable animated WebP file (damaged or cut short)");
    if (playback_.width > 0 && playback_.height > 0) {  // shown smaller: decoded at that size
        // The smaller ratio keeps the aspect and 1.0 prevents enlarging: a 1920x1080 clip for
        // 1280x800 scales by 0.667 to 1280x720.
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
    // Must come before any poll, which is handed this buffer's address to write to.
    current_.Resize(width_, height_);
    Log::Info("video clip " + path_ + ": " + std::to_string(width_) + "x" + std::to_string(height_) + ", " +
              std::to_string(FrameCount()) + " frames, decoded by the browser");
    return true;
}

bool VideoClip::Prepared() const {
    if (!webClip_) return false;
    if (!firstFrameReady_ && !failed_) {
        auto* self = const_cast<VideoClip*>(this);
        // The reply is the frame's index plus one, zero while nothing is ready, or negative on
        // failure.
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

const Image& VideoClip::FrameAt(double seconds) {
    // Prepared is also true after a failed first frame, hence the second test.
    if (!Prepared() || !firstFrameReady_) return kNoPicture;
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

std::size_t VideoClip::MemoryBytes() const {
    return current_.pixels.capacity() + frameEndsMs_.capacity() * sizeof(int);
}

}  // namespace engine
