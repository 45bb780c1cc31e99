#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// An RGBA8 picture in memory, rows from the top, straight (not premultiplied) alpha.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4

    bool Empty() const { return width <= 0 || height <= 0; }
    std::uint8_t* At(int x, int y) { return pixels.data() + (static_cast<size_t>(y) * width + x) * 4; }
    const std::uint8_t* At(int x, int y) const {
        return pixels.data() + (static_cast<size_t>(y) * width + x) * 4;
    }
    void Resize(int w, int h) {
        width = w;
        height = h;
        pixels.assign(static_cast<size_t>(w) * h * 4, 0);
    }
};

// Reads PNG (or any format stb_image knows) into RGBA8; false with a message on failure.
bool LoadImageFile(const std::string& path, Image& out, std::string* error = nullptr);
bool SavePng(const std::string& path, const Image& image, std::string* error = nullptr);

}  // namespace engine
