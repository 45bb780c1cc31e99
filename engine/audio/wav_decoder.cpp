/*
 * Picks a decoder by a sound file's first four bytes and implements the WAV one. OpenAudioDecoder
 * hands a RIFF file to OpenWavDecoder, which walks the chunks until it reaches the sample data and
 * then builds a WavDecoder positioned there. That decoder reads blocks of raw frames and converts
 * each sample to 16 bits. The open FILE passes along this chain, and whoever holds it last closes
 * it, on failure as well.
 */
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/vorbis_decoder.h"

namespace engine {

namespace {

// The top byte is widened before its shift, because a value of 128 or more shifted by 24 would not
// fit a signed int.
std::uint32_t Le32(const unsigned char* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// Rounds to the nearest step, halves away from zero, and clamps before the cast, since converting
// an out-of-range float is undefined. 0.5 gives 16384, while 1.0 scales to 32768 and is held at
// 32767.
std::int16_t ToShort(float f) {
    const float scaled = f * 32768.0f;
    if (scaled >= 32767.0f) return 32767;
    if (scaled <= -32768.0f) return -32768;
    return static_cast<std::int16_t>(scaled >= 0.0f ? scaled + 0.5f : scaled - 0.5f);
}

class WavDecoder final : public AudioDecoder {
  public:
    WavDecoder(std::FILE* f, long dataStart, int fileChannels, int bits, bool isFloat, std::size_t frames,
               int rate)
        : f_(f), dataStart_(dataStart), bits_(bits), isFloat_(isFloat) {
        sampleRate_ = rate;
        channels_ = fileChannels == 1 ? 1 : 2;
        frames_ = frames;
        frameBytes_ = static_cast<std::size_t>(fileChannels) * static_cast<std::size_t>(bits / 8);
    }
    ~WavDecoder() override { std::fclose(f_); }

    std::size_t Read(std::int16_t* out, std::size_t frames) override {
        // Stops at the end of the sample data, so chunks that follow it are not played as sound.
        // next_ never exceeds frames_, so the subtraction cannot wrap.
        frames = std::min(frames, frames_ - next_);
        std::size_t done = 0;
        unsigned char block[4096];
        const std::size_t perBlock = sizeof(block) / frameBytes_;
        while (done < frames) {
            const std::size_t n = std::min(perBlock, frames - done);
            const std::size_t got = std::fread(block, frameBytes_, n, f_);
            // Steps by the file's full frame but copies at most two channels. In a 16-bit file
            // with six channels a frame is 12 bytes, and the samples at offsets 0 and 2 are kept.
            for (std::size_t i = 0; i < got; ++i)
                for (int c = 0; c < channels_; ++c)
                    out[(done + i) * channels_ + c] = Sample(block + i * frameBytes_ + c * (bits_ / 8));
            done += got;
            if (got < n) break;  // a cut file ends early
        }
        next_ += done;
        // The file held less than expected: the length shrinks to what was really read, so later
        // reads return 0 and Seek refuses frames beyond it.
        if (done < frames) frames_ = next_;
        return done;
    }

    bool Seek(std::size_t frame) override {
        // Seeking to exactly frames_ is allowed; the next Read then returns 0.
        if (frame > frames_) return false;
        if (std::fseek(f_, dataStart_ + static_cast<long>(frame * frameBytes_), SEEK_SET) != 0) return false;
        next_ = frame;
        return true;
    }

  private:
    std::int16_t Sample(const unsigned char* p) const {
        if (isFloat_) {
            float f;
            std::memcpy(&f, p, 4);
            return ToShort(f);
        }
        // 8-bit WAV samples are unsigned around 128, so 128 becomes 0 and 255 becomes 32512. The
        // wider formats are signed and little-endian, so their last two bytes are the high 16
        // bits; the lower bytes are dropped without rounding.
        switch (bits_) {
            case 8:
                return static_cast<std::int16_t>((static_cast<int>(p[0]) - 128) << 8);
            case 16:
                return static_cast<std::int16_t>(Le16(p));
            case 24:
                return static_cast<std::int16_t>(Le16(p + 1));
            default:
                return static_cast<std::int16_t>(Le16(p + 2));
        }
    }

    std::FILE* f_;
    long dataStart_;
    int bits_;
    bool isFloat_;
    std::size_t frameBytes_ = 0;
    // The frame the file position stands at; Read and Seek must keep the two in step.
    std::size_t next_ = 0;
};

}  // namespace

// Takes ownership of f, which must stand at the start of the file.
std::unique_ptr<AudioDecoder> OpenWavDecoder(const std::string& path, std::FILE* f, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<AudioDecoder> {
        std::fclose(f);
        if (error) *error = "audio clip \"" + path + "\" " + why;
        return nullptr;
    };
    unsigned char riff[12];
    if (std::fread(riff, 1, 12, f) != 12 || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        return fail("is not a WAV file");
    int format = 0, channels = 0, rate = 0, bits = 0;
    for (;;) {
        unsigned char head[8];
        if (std::fread(head, 1, 8, f) != 8) return fail("has no sound data");
        const std::uint32_t size = Le32(head + 4);
        if (std::memcmp(head, "fmt ", 4) == 0) {
            // At most 64 bytes are kept, so a huge size field cannot cause a huge allocation; the
            // fields used below all lie within the first 26.
            std::vector<unsigned char> body(std::min<std::uint32_t>(size, 64));
            if (size < 16 || std::fread(body.data(), 1, body.size(), f) != body.size())
                return fail("has a damaged format chunk");
            format = Le16(body.data());
            channels = Le16(body.data() + 2);
            rate = static_cast<int>(Le32(body.data() + 4));
            bits = Le16(body.data() + 14);
            // The extensible form stores the real format code in the first two bytes of its
            // subformat field, at offset 24.
            if (format == 0xFFFE && body.size() >= 26) format = Le16(body.data() + 24);  // extensible
            // Skips what was not read, plus the padding byte that follows a chunk of odd size. A
            // size of 100 leaves 36 bytes to skip.
            if (std::fseek(f, static_cast<long>(size - body.size() + (size & 1)), SEEK_CUR) != 0)
                return fail("has a damaged format chunk");
        } else if (std::memcmp(head, "data", 4) == 0) {
            const bool isFloat = format == 3 && bits == 32;
            // A data chunk met before any format chunk also fails here, as format is still 0.
            // Passing this check means bits / 8 is at least 1 for the division below.
            if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) && !isFloat)
                return fail("is a WAV file of an unsupported kind (format " + std::to_string(format) + ", " +
                            std::to_string(bits) + " bits)");
            if (channels < 1 || rate < 1) return fail("has no usable channels or sample rate");
            const long start = std::ftell(f);
            std::fseek(f, 0, SEEK_END);
            const long end = std::ftell(f);
            std::fseek(f, start, SEEK_SET);
            // A cut file keeps the frames it has.
            const std::size_t bytes =
                std::min<std::size_t>(size, static_cast<std::size_t>(std::max(0L, end - start)));
            // Division drops an incomplete last frame: 10 bytes of 16-bit stereo give 2 frames.
            const std::size_t frames = bytes / (static_cast<std::size_t>(channels) * (bits / 8));
            return std::make_unique<WavDecoder>(f, start, channels, bits, isFloat, frames, rate);
        } else if (std::fseek(f, static_cast<long>(size + (size & 1)), SEEK_CUR) != 0) {
            return fail("has no sound data");
        }
    }
}

std::unique_ptr<AudioDecoder> OpenAudioDecoder(const std::string& path, std::string* error) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        if (error) *error = "audio clip \"" + path + "\" could not be opened";
        return nullptr;
    }
    char magic[4] = {};
    const std::size_t got = std::fread(magic, 1, 4, f);
    // OpenWavDecoder checks the RIFF header again, so it needs the file from its first byte. The
    // Vorbis path reopens the file by name instead, so this handle is closed first.
    std::rewind(f);
    if (got == 4 && std::memcmp(magic, "RIFF", 4) == 0) return OpenWavDecoder(path, f, error);
    std::fclose(f);
    if (got == 4 && std::memcmp(magic, "OggS", 4) == 0) return OpenVorbisDecoder(path, error);
    if (error) *error = "audio clip \"" + path + "\" is neither a WAV nor an Ogg Vorbis file";
    return nullptr;
}

}  // namespace engine
