/*
 * Turns a complete WAV or Ogg Vorbis file into an AudioClip of interleaved float samples.
 * DecodeAudioClip picks the decoder by the leading bytes, not by the file name;
 * DecodeAudioClipFile first reads the file into memory. Both decoders copy into a new clip of one
 * or two channels and drop further ones. A failure returns null and, if error is given, leaves a
 * sentence naming the clip there.
 */
#include "engine/audio/stb_audio_decoder.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/platform/file_io.h"

namespace engine {
namespace {

std::shared_ptr<AudioClip> Fail(std::string* error, const std::string& name, const std::string& why) {
    if (error) *error = "audio clip \"" + name + "\" " + why;
    return nullptr;
}

std::uint32_t Le32(const unsigned char* p) {
    // The top byte needs the cast: shifted as an int, a value of 128 or more would not fit.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

float Sample(const unsigned char* p, int bits, bool isFloat) {
    if (isFloat) {
        float f;
        std::memcpy(&f, p, 4);
        return f;
    }
    switch (bits) {
        case 8:
            // 8-bit WAV is unsigned with silence at 128: 0 gives -1 and 255 gives 0.992.
            return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 16:
            return static_cast<std::int16_t>(Le16(p)) / 32768.0f;
        case 24: {
            // The three bytes go to the top of 32 bits so that the sign comes along, and dividing
            // by 256 moves them back: FF FF FF becomes -256, then -1.
            std::int32_t v =
                static_cast<std::int32_t>(p[0] << 8 | p[1] << 16 | static_cast<std::uint32_t>(p[2]) << 24);
            return static_cast<float>(v / 256) / 8388608.0f;
        }
        default:
            return static_cast<float>(static_cast<std::int32_t>(Le32(p))) / 2147483648.0f;
    }
}

std::shared_ptr<AudioClip> DecodeWav(std::string_view bytes, const std::string& name, std::string* error) {
    const auto* d = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    int format = 0, channels = 0, rate = 0, bits = 0;
    const unsigned char* data = nullptr;
    std::size_t dataSize = 0;
    // Chunks follow the 12 bytes of RIFF header, each with a 4-byte id and a 4-byte size; unknown
    // ones are skipped.
    for (std::size_t at = 12; at + 8 <= n;) {
        std::uint32_t size = Le32(d + at + 4);
        const unsigned char* body = d + at + 8;
        std::size_t avail = n - at - 8;
        if (std::memcmp(d + at, "fmt ", 4) == 0 && size >= 16 && avail >= 16) {
            format = Le16(body);
            channels = Le16(body + 2);
            rate = static_cast<int>(Le32(body + 4));
            bits = Le16(body + 14);
            if (format == 0xFFFE && size >= 26 && avail >= 26) format = Le16(body + 24);  // extensible
        } else if (std::memcmp(d + at, "data", 4) == 0) {
            // The search ends here, so the fmt chunk must come before the data; otherwise format
            // stays 0 and the file is refused.
            data = body;
            dataSize = size < avail ? size : avail;  // a cut file keeps what it has
            break;
        }
        // Chunks are padded to an even length: size 5 moves on by 8 + 5 + 1 = 14.
        at += 8 + static_cast<std::size_t>(size) + (size & 1);
    }
    const bool isFloat = format == 3 && bits == 32;
    if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) && !isFloat)
        return Fail(error, name,
                    "is a WAV file of an unsupported kind (format " + std::to_string(format) + ", " +
                        std::to_string(bits) + " bits)");
    if (channels < 1 || rate < 1) return Fail(error, name, "has no usable channels or sample rate");
    if (!data) return Fail(error, name, "has no sound data");
    const std::size_t frameBytes = static_cast<std::size_t>(channels) * (bits / 8);
    // Whole frames only: 10 bytes of 16-bit stereo make 2 frames, and the last 2 bytes are
    // dropped.
    const std::size_t frames = dataSize / frameBytes;
    if (frames == 0) return Fail(error, name, "holds no sound");
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = rate;
    clip->channels = channels == 1 ? 1 : 2;
    clip->samples.resize(frames * clip->channels);
    // Steps by the file's full frame: 6 channels of 16 bits advance 12 bytes, and the first two
    // channels are kept.
    for (std::size_t f = 0; f < frames; ++f)
        for (int c = 0; c < clip->channels; ++c)
            clip->samples[f * clip->channels + c] =
                Sample(data + f * frameBytes + c * (bits / 8), bits, isFloat);
    return clip;
}

std::shared_ptr<AudioClip> DecodeVorbis(std::string_view bytes, const std::string& name, std::string* error) {
    int channels = 0, rate = 0;
    short* pcm = nullptr;
    int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &channels, &rate, &pcm);
    if (frames < 0 || !pcm) return Fail(error, name, "could not be decoded as Ogg Vorbis");
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = rate;
    clip->channels = channels == 1 ? 1 : 2;
    clip->samples.resize(static_cast<std::size_t>(frames) * clip->channels);
    for (std::size_t f = 0; f < static_cast<std::size_t>(frames); ++f)
        for (int c = 0; c < clip->channels; ++c)
            clip->samples[f * clip->channels + c] = pcm[f * channels + c] / 32768.0f;
    // Freed before the check below, so both returns release it.
    std::free(pcm);
    if (clip->samples.empty() || rate < 1) return Fail(error, name, "holds no sound");
    return clip;
}

}  // namespace

std::shared_ptr<AudioClip> DecodeAudioClip(std::string_view bytes, const std::string& name,
                                           std::string* error) {
    if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE")
        return DecodeWav(bytes, name, error);
    if (bytes.size() >= 4 && bytes.substr(0, 4) == "OggS") return DecodeVorbis(bytes, name, error);
    return Fail(error, name, "is neither a WAV nor an Ogg Vorbis file");
}

std::shared_ptr<AudioClip> DecodeAudioClipFile(const std::string& path, std::string* error) {
    std::string bytes, why;
    if (!ReadTextFile(path, bytes, &why)) {
        if (error) *error = "audio clip \"" + path + "\" could not be opened: " + why;
        return nullptr;
    }
    // The samples are copied out, so bytes may go on return. The clip is named by the stem:
    // sounds/door.wav becomes door.
    return DecodeAudioClip(bytes, std::filesystem::path(path).stem().string(), error);
}

}  // namespace engine
