#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/image.h"

struct WebPAnimDecoder;
struct WebPDemuxer;

namespace engine {

// A short animated clip (an animated WebP file) played by time, such as the splash clip.
//
// Frames are decoded as playback moves on, one frame ahead of the one shown: only the file's bytes,
// the decoder's canvas and two frames are held, never the whole clip. Asking for an earlier time
// rewinds and decodes forward again. A missing or broken file makes Open fail with a message that
// names the file; every call is safe on a clip that is not prepared.
//
// A clip whose every frame stands on its own (a full picture, as tools/splashgen writes them) can
// be played more cheaply, when asked for with SetPlayback before Open: each frame is decoded
// straight at the size it is shown (never larger than the clip), only the frame shown and the next
// one are held, and with `background` the next frame is decoded on a thread of its own while the
// current one is shown, so a frame never waits for decoding. Other clips play as above.
class VideoClip {
  public:
    struct Playback {
        int width = 0;  // 0: the clip's own size
        int height = 0;
        bool background = false;
    };

    VideoClip() = default;
    ~VideoClip();
    VideoClip(const VideoClip&) = delete;
    VideoClip& operator=(const VideoClip&) = delete;

    // Reads the file and decodes its first frames. On failure the clip is left empty and, when
    // `error` is given, it receives a message naming the file.
    bool Open(const std::string& path, std::string* error);
    void Close();
    void SetPlayback(const Playback& playback) { playback_ = playback; }
    // True when the clip plays frame by frame on its own (see SetPlayback).
    bool DirectFrames() const { return direct_; }

    bool Prepared() const;  // (the web build: once the browser has decoded the first frame)
    // The size of the pictures FrameAt returns (the clip's own, or the playback size).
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
    // Shared by the desktop and the web clip (engine/video/video_clip_shared.cpp).
    static bool Fail(std::string* error, const std::string& message);
    static bool ReadClipFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string* error);
    void ForgetFrames();  // the state both clips hold, back to empty

    bool OpenDirect(const std::string& path, std::string* error);
    bool DecodeDirect(int index, Image& into) const;
    const Image& FrameAtDirect(int index);
    void RunDecoder();
    void StopDecoder();

    bool DecodeNextInto(Image* target);  // the next frame in file order; nullptr skips the copy
    bool SeekTo(int index);              // makes `index` the current frame
    void DecodeAhead();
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
    int decodedCount_ = 0;  // frames the decoder has produced since its last rewind
    bool failed_ = false;   // a frame could not be decoded; the last good frame stays shown

    // Frame-by-frame playback.
    Playback playback_;
    bool direct_ = false;
    WebPDemuxer* demux_ = nullptr;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::thread thread_;
    Image next_;          // decoded by the thread
    int nextIndex_ = -1;  // frame in next_, -1 when none
    int wanted_ = -1;     // frame the thread should decode next
    bool stop_ = false;

#ifdef __EMSCRIPTEN__
    // The web build's clip (engine/video/video_clip_web.cpp): the browser's decoder.
    int webClip_ = 0;
    mutable bool firstFrameReady_ = false;  // frame 0 has been copied into current_
#endif
};

#ifndef __EMSCRIPTEN__
inline bool VideoClip::Prepared() const {
    return decoder_ != nullptr || direct_;
}
#endif

}  // namespace engine
