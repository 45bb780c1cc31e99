/*
 * Walks the chunks of a WebP file to collect the canvas size and the running end time of each
 * frame, without decoding a picture.
 */
#include "engine/video/webp_frame_table.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

std::uint32_t Le24(const std::uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16;
}

std::uint32_t Le32(const std::uint8_t* p) {
    // The cast comes before the shift because a top byte of 128 or more would not fit a signed
    // int.
    return Le24(p) | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

bool ReadWebpFrameTable(const std::vector<std::uint8_t>& d, int& width, int& height,
                        std::vector<int>& endsMs) {
    width = height = 0;
    endsMs.clear();
    if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(d.data() + 8, "WEBP", 4) != 0)
        return false;
    int total = 0;
    for (std::size_t at = 12; at + 8 <= d.size();) {
        std::uint32_t size = Le32(d.data() + at + 4);
        const std::uint8_t* body = d.data() + at + 8;
        std::size_t avail = d.size() - at - 8;
        if (std::memcmp(d.data() + at, "VP8X", 4) == 0 && avail >= 10) {
            // The container stores each side less one: bytes 7F 07 00 read as 1919, a width of
            // 1920.
            width = static_cast<int>(Le24(body + 4)) + 1;
            height = static_cast<int>(Le24(body + 7)) + 1;
        } else if (std::memcmp(d.data() + at, "ANMF", 4) == 0 && avail >= 16) {
            total += std::max(static_cast<int>(Le24(body + 12)), 1);
            endsMs.push_back(total);
        }
        // Chunks are padded to an even length, so a size of 5 advances by 14.
        at += 8 + static_cast<std::size_t>(size) + (size & 1);
    }
    // A still picture has no frame chunks and gets a single frame of 1 ms.
    if (endsMs.empty()) endsMs.push_back(1);
    return width > 0 && height > 0;
}

}  // namespace engine
