#include "engine/render/picture_decoder.h"

// The web build has no libpng: pages are read with stb_image (the build has no threads, so the
// decoder is only ever called on the main thread).
namespace engine {
namespace {

PictureDecoder& Installed() {
    static PictureDecoder d;
    return d;
}

}  // namespace

void SetPictureDecoder(PictureDecoder decoder) {
    Installed() = std::move(decoder);
}

bool DecodePicture(const std::string& path, Image& out, std::string* error) {
    if (Installed()) return Installed()(path, out, error);
    return LoadImageFile(path, out, error);
}

}  // namespace engine
