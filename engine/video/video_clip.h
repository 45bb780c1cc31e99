#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/image.h"

struct WebPAnimDecoder;

namespace engine {

// A short animated clip (an animated WebP file) played by time, such as the splash clip.
//
// Frames are decoded as playback moves on, one frame ahead of the one shown: only the file's bytes,
// the decoder's canvas and two frames are held, never the whole clip. The frame ahead is decoded on
// a worker thread while the current one shows, so moving on to it costs the caller a swap (and the
// decoder's own allocations stay off the caller's thread). Asking for an earlier time, or jumping
// ahead, rewinds or skips forward on the caller's thread. A missing or broken file makes Open fail
// with a message that names the file; every call is safe on a clip that is not prepared.
class VideoClip {
  public:
    VideoClip();
    ~VideoClip();
    VideoClip(const VideoClip&) = delete;
    VideoClip& operator=(const VideoClip&) = delete;

    // Reads the file and decodes its first frames. On failure the clip is left empty and, when
    // `error` is given, it receives a message naming the file.
    bool Open(const std::string& path, std::string* error);
    void Close();

    bool Prepared() const { return decoder_ != nullptr; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int FrameCount() const { return static_cast<int>(frameEndsMs_.size()); }
    double Duration() const { return frameEndsMs_.empty() ? 0.0 : frameEndsMs_.back() / 1000.0; }
    const std::string& Path() const { return path_; }

    // The frame shown at a time since the start, in seconds (before the start: the first frame; at or
    // after the end: the last). Frame k shows from the end of frame k - 1 up to, not including, its
    // own end. -1 when not prepared.
    int FrameIndexAt(double seconds) const;

    // The picture (RGBA, straight alpha, Width() x Height()) shown at that time. Moving forward by
    // about a frame at a time costs at most one frame's decoding per call. An empty picture when not
    // prepared. The reference stays valid until the next call.
    const Image& FrameAt(double seconds);

    // Index of the frame FrameAt last returned (-1 when not prepared); a caller that uploads frames
    // can skip the upload while it stays the same.
    int CurrentFrame() const { return currentIndex_; }

    // Bytes held: the file, the decoder's canvases and the two decoded frames.
    std::size_t MemoryBytes() const;

  private:
    struct Worker;
    bool DecodeNextInto(Image* target);  // the next frame in file order; nullptr skips the copy
    bool SeekTo(int index);              // makes `index` the current frame
    void DecodeAhead();                  // hands the next frame to the worker
    void WaitForWorker();                // the decoder and the frame ahead are the caller's again
    void ReportFailure();
    bool Rewind();

    std::string path_;
    std::vector<std::uint8_t> data_;
    WebPAnimDecoder* decoder_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::vector<int> frameEndsMs_;  // when each frame ends, from the start of the clip
    Image current_;
    Image ahead_;
    int currentIndex_ = -1;
    int aheadIndex_ = -1;
    int decodedCount_ = 0;             // frames the decoder has produced since its last rewind
    std::atomic<bool> failed_{false};  // a frame could not be decoded; the last good frame stays shown
    bool failureReported_ = false;
    std::unique_ptr<Worker> worker_;
};

}  // namespace engine
