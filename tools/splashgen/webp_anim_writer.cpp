/*
 * Wraps libwebp's animation encoder: Begin creates it, Add feeds it frames, and Finish assembles
 * the clip in memory and writes it to disk in one go. The calls must come in that order, and Add
 * and Finish refuse to run without an encoder. Failures return false with a message if the caller
 * passed a place for it.
 */
#include "tools/splashgen/webp_anim_writer.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <filesystem>
#include <fstream>

namespace splashgen {
namespace {

bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

}  // namespace

// The encoder is released here alone, so a writer can be dropped after any failed step. Copying is
// disabled to keep a single owner.
WebpAnimWriter::~WebpAnimWriter() {
    if (encoder_) WebPAnimEncoderDelete(encoder_);
}

bool WebpAnimWriter::Begin(int width, int height, const Options& options, std::string* error) {
    WebPAnimEncoderOptions encOptions;
    if (!WebPAnimEncoderOptionsInit(&encOptions))
        return Fail(error, "WebP animation encoder version mismatch");
    encOptions.anim_params.loop_count = 1;  // the clip plays once
    // Every frame follows the lossless setting given in Add, without the library choosing per
    // frame.
    encOptions.allow_mixed = 0;
    if (options.keyframes) {
        encOptions.kmin = 0;
        encOptions.kmax = 1;  // every frame a key frame
    }
    encoder_ = WebPAnimEncoderNew(width, height, &encOptions);
    if (!encoder_) return Fail(error, "cannot start the WebP animation encoder");
    options_ = options;
    width_ = width;
    height_ = height;
    return true;
}

bool WebpAnimWriter::Add(const engine::Image& frame, int timestampMs, std::string* error) {
    if (!encoder_) return Fail(error, "the WebP writer was not started");
    // The import below reads width_ * 4 bytes for each of height_ rows, so a smaller frame would
    // be read past its end.
    if (frame.width != width_ || frame.height != height_)
        return Fail(error, "frame size differs from the clip");
    WebPConfig config;
    if (!WebPConfigInit(&config)) return Fail(error, "WebP encoder version mismatch");
    config.lossless = options_.lossless ? 1 : 0;
    config.quality = options_.quality;
    config.method = options_.method;
    config.use_sharp_yuv = options_.sharpYuv ? 1 : 0;
    WebPPicture picture;
    if (!WebPPictureInit(&picture)) return Fail(error, "WebP encoder version mismatch");
    picture.width = width_;
    picture.height = height_;
    // Makes the import keep ARGB pixels instead of converting them to YUV at once.
    picture.use_argb = 1;
    bool ok = WebPPictureImportRGBA(&picture, frame.pixels.data(), width_ * 4) &&
              WebPAnimEncoderAdd(encoder_, &picture, timestampMs, &config);
    // Freed before the result is checked, so both outcomes release the pixels.
    WebPPictureFree(&picture);
    if (!ok) return Fail(error, std::string("cannot encode a frame: ") + WebPAnimEncoderGetError(encoder_));
    return true;
}

bool WebpAnimWriter::Finish(int endMs, const std::string& path, std::string* error) {
    if (!encoder_) return Fail(error, "the WebP writer was not started");
    WebPData data;
    WebPDataInit(&data);
    // The null frame marks the end and fixes how long the last frame lasts; assembling has to come
    // after it.
    if (!WebPAnimEncoderAdd(encoder_, nullptr, endMs, nullptr) || !WebPAnimEncoderAssemble(encoder_, &data)) {
        WebPDataClear(&data);
        return Fail(error, std::string("cannot assemble the clip: ") + WebPAnimEncoderGetError(encoder_));
    }
    // The error code keeps a failed folder creation from throwing; it then shows up as a failed
    // write.
    std::error_code ec;
    std::filesystem::path out(path);
    if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path(), ec);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(data.bytes), static_cast<std::streamsize>(data.size));
    // Closing flushes the buffered bytes, so a late write error is seen by the check below.
    file.close();
    WebPDataClear(&data);
    if (!file) return Fail(error, "cannot write " + path);
    return true;
}

}  // namespace splashgen
