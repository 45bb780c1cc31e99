#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// The canvas size (VP8X chunk) and when each frame ends (ANMF chunks' durations, summed; at least
// 1 ms each) of an animated WebP file, read from the container without decoding a picture. A still
// WebP counts as one frame of 1 ms. False when the bytes are not a WebP file with a canvas size.
// The web build reads the splash clip's timing this way and lets the browser decode the pictures.
bool ReadWebpFrameTable(const std::vector<std::uint8_t>& bytes, int& width, int& height,
                        std::vector<int>& endsMs);

}  // namespace engine
