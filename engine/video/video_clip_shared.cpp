// What the desktop clip (video_clip.cpp) and the web clip (video_clip_web.cpp) have in common.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/video/video_clip.h"

namespace engine {

// Works for a clip that was never opened too, since Close starts from the default member values.
VideoClip::~VideoClip() {
    Close();
}

bool VideoClip::Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

bool VideoClip::ReadClipFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(error, "cannot open video clip " + path + ": no such file or not readable");
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return Fail(error, "cannot read video clip " + path);
    if (bytes.empty()) return Fail(error, "video clip " + path + " is empty");
    return true;
}

// Leaves playback_ alone, so a size set with SetPlayback survives the Close at the start of Open
// and applies to later clips as well.
void VideoClip::ForgetFrames() {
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

int VideoClip::FrameIndexAt(double seconds) const {
    if (frameEndsMs_.empty()) return -1;
    if (!(seconds > 0.0)) return 0;       // also NaN
    double ms = seconds * 1000.0 + 1e-6;  // 0.57 s is frame time 570 ms, not 569.999...
    // Returning here also keeps huge or infinite times away from the cast to int below, and
    // guarantees that the search finds an end.
    if (ms >= frameEndsMs_.back()) return FrameCount() - 1;
    // The first end strictly greater than the time is the frame shown: with ends {40, 80}, 39 ms
    // gives frame 0 and 40 ms gives frame 1.
    auto it = std::upper_bound(frameEndsMs_.begin(), frameEndsMs_.end(), static_cast<int>(std::floor(ms)));
    return static_cast<int>(it - frameEndsMs_.begin());
}

}  // namespace engine
