#pragma once

#include <string>

#include "engine/render/image.h"

struct WebPAnimEncoder;

namespace splashgen {

// Collects RGBA frames and writes them as one animated WebP file.
class WebpAnimWriter {
  public:
    struct Options {
        float quality = 75.0f;  // lossy quality, 0..100
        int method = 4;         // encoder effort, 0 (fast) .. 6 (small)
        bool lossless = false;
        bool sharpYuv = true;    // keeps coloured edges crisp
        bool keyframes = false;  // every frame a whole picture, decodable on its own at any size
    };

    WebpAnimWriter() = default;
    ~WebpAnimWriter();
    WebpAnimWriter(const WebpAnimWriter&) = delete;
    WebpAnimWriter& operator=(const WebpAnimWriter&) = delete;

    bool Begin(int width, int height, const Options& options, std::string* error);
    // Adds a frame shown from `timestampMs` until the next frame's timestamp.
    bool Add(const engine::Image& frame, int timestampMs, std::string* error);
    // Ends the last frame at `endMs` and writes the file (making its folder if needed).
    bool Finish(int endMs, const std::string& path, std::string* error);

  private:
    WebPAnimEncoder* encoder_ = nullptr;
    Options options_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace splashgen
