/*
 * Decodes an Ogg Vorbis file to interleaved 16-bit samples, piece by piece, through one stb_vorbis
 * handle. OpenVorbisDecoder opens the handle and checks the stream before a VorbisDecoder takes it
 * over and closes it when destroyed. Read and Seek both move the position kept inside that handle,
 * so a Read goes on from wherever the last call left it.
 */
#include "engine/audio/vorbis_decoder.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <string>

namespace engine {

namespace {

class VorbisDecoder final : public AudioDecoder {
  public:
    VorbisDecoder(stb_vorbis* v, int fileChannels) : v_(v) {
        stb_vorbis_info info = stb_vorbis_get_info(v_);
        sampleRate_ = static_cast<int>(info.sample_rate);
        // Mono stays mono; any other channel count is read as two, which also sets the spacing of
        // the samples Read writes.
        channels_ = fileChannels == 1 ? 1 : 2;
        frames_ = stb_vorbis_stream_length_in_samples(v_);
    }
    ~VorbisDecoder() override { stb_vorbis_close(v_); }

    std::size_t Read(std::int16_t* out, std::size_t frames) override {
        std::size_t done = 0;
        while (done < frames) {
            // The limit keeps the count within int. stb_vorbis takes its buffer size in shorts but
            // returns frames per channel: 16384 stereo frames are passed as 32768 shorts and come
            // back as at most 16384.
            const int want = static_cast<int>(std::min<std::size_t>(frames - done, 1 << 14));
            // With two output channels stb_vorbis keeps the front pair of a wider file.
            const int got = stb_vorbis_get_samples_short_interleaved(v_, channels_, out + done * channels_,
                                                                     want * channels_);
            // Zero means the stream has ended, so the caller gets a count below what it asked for.
            if (got <= 0) break;
            done += static_cast<std::size_t>(got);
        }
        return done;
    }

    bool Seek(std::size_t frame) override {
        if (frame == 0) return stb_vorbis_seek_start(v_) != 0;
        return stb_vorbis_seek(v_, static_cast<unsigned int>(frame)) != 0;
    }

    std::size_t MemoryBytes() const override {
        stb_vorbis_info info = stb_vorbis_get_info(v_);
        return info.setup_memory_required + info.temp_memory_required;
    }

  private:
    stb_vorbis* v_;
};

}  // namespace

std::unique_ptr<AudioDecoder> OpenVorbisDecoder(const std::string& path, std::string* error) {
    int code = 0;
    stb_vorbis* v = stb_vorbis_open_filename(path.c_str(), &code, nullptr);
    if (!v) {
        if (error)
            *error = "audio clip \"" + path + "\" is not a readable Ogg Vorbis file (stb_vorbis error " +
                     std::to_string(code) + ")";
        return nullptr;
    }
    stb_vorbis_info info = stb_vorbis_get_info(v);
    if (info.channels < 1 || info.sample_rate < 1) {
        // No decoder owns the handle yet, so it has to be closed here.
        stb_vorbis_close(v);
        if (error) *error = "audio clip \"" + path + "\" has no usable channels or sample rate";
        return nullptr;
    }
    return std::make_unique<VorbisDecoder>(v, info.channels);
}

}  // namespace engine
