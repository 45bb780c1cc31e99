/*
 * Turns a picture file into RGBA pixels, through an installed decoder if there is one, otherwise
 * through libpng for PNG files and LoadImageFile for the rest. The installed decoder is shared
 * between threads and is read and replaced under one mutex.
 */
#include "engine/render/picture_decoder.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <mutex>

namespace engine {
namespace {

std::mutex& DecoderMutex() {
    static std::mutex m;
    return m;
}
PictureDecoder& Installed() {
    static PictureDecoder d;
    return d;
}

// PNG straight into the picture's own buffer (palette pages expanded to RGBA on the way), so a
// decode needs no room beyond the picture itself.
bool DecodePng(const std::string& path, Image& out, std::string* error) {
    png_image png;
    // libpng's simplified API requires the struct zeroed and its version set before the first
    // call.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    auto fail = [&](const char* what) {
        if (error) *error = "cannot read picture " + path + ": " + what;
        png_image_free(&png);
        return false;
    };
    if (!png_image_begin_read_from_file(&png, path.c_str())) return fail(png.message);
    // Set after the header is read, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which depends on it.
    png.format = PNG_FORMAT_RGBA;
    if (png.width == 0 || png.height == 0 || png.width > 16384 || png.height > 16384) return fail("bad size");
    out.width = static_cast<int>(png.width);
    out.height = static_cast<int>(png.height);
    out.pixels.assign(PNG_IMAGE_SIZE(png), 0);
    if (!png_image_finish_read(&png, nullptr, out.pixels.data(), 0, nullptr)) {
        // A failed read may leave a partly filled picture, so the caller gets an empty one.
        out = Image{};
        return fail(png.message);
    }
    png_image_free(&png);
    return true;
}

// Goes by the eight signature bytes, not the file's extension; a shorter or unreadable file is not
// PNG.
bool IsPng(const std::string& path) {
    unsigned char head[8] = {};
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    return n == sizeof head && png_sig_cmp(head, 0, sizeof head) == 0;
}

}  // namespace

void SetPictureDecoder(PictureDecoder decoder) {
    std::lock_guard<std::mutex> lock(DecoderMutex());
    Installed() = std::move(decoder);
}

bool DecodePicture(const std::string& path, Image& out, std::string* error) {
    PictureDecoder decoder;
    {
        std::lock_guard<std::mutex> lock(DecoderMutex());
        // Copied so that the decode runs without the lock; otherwise decodes would wait for each
        // other.
        decoder = Installed();
    }
    if (decoder) return decoder(path, out, error);
    return IsPng(path) ? DecodePng(path, out, error) : LoadImageFile(path, out, error);
}

}  // namespace engine
