#include "engine/render/picture_decoder.h"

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

}  // namespace

void SetPictureDecoder(PictureDecoder decoder) {
    std::lock_guard<std::mutex> lock(DecoderMutex());
    Installed() = std::move(decoder);
}

bool DecodePicture(const std::string& path, Image& out, std::string* error) {
    PictureDecoder decoder;
    {
        std::lock_guard<std::mutex> lock(DecoderMutex());
        decoder = Installed();
    }
    return decoder ? decoder(path, out, error) : LoadImageFile(path, out, error);
}

}  // namespace engine
