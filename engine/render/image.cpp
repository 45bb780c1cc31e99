/*
 * Loads picture files into an Image with stb_image and writes an Image out as PNG.
 */
#include "engine/render/image.h"

#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {

bool LoadImageFile(const std::string& path, Image& out, std::string* error) {
    int w = 0, h = 0, n = 0;
    // The last argument forces four channels whatever the file holds; n only receives the file's
    // own count, so the copy below uses 4.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        if (error)
            *error =
                "cannot read picture " + path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "");
        return false;
    }
    out.width = w;
    out.height = h;
    out.pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
    // The pixels were copied above, so stb's buffer can go.
    stbi_image_free(data);
    return true;
}

bool SavePng(const std::string& path, const Image& image, std::string* error) {
    if (image.Empty() ||
        !stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
        if (error) *error = "cannot write picture " + path;
        return false;
    }
    return true;
}

}  // namespace engine
