/*
 * Turns float samples into WAV or Ogg Vorbis files and reads sound files back as floats. The
 * writers all end in WriteAtomically, which encodes to a temporary file, gives Ogg output a fixed
 * serial number and then renames the result. Errors travel as strings, where empty means success
 * and a failing step ends the job. The pass over the Ogg pages has to wait until the encoder has
 * closed the file, since it edits finished pages.
 */
#include "tools/sfxgen/audio_file.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace sfx {

namespace {

// CRC of an Ogg page: CRC-32 with polynomial 0x04c11db7, unreflected, starting at zero.
std::uint32_t OggCrc(const unsigned char* data, std::size_t size) {
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // The byte enters at the top because this CRC shifts left and tests bit 31. A single byte
        // 0x01 reaches bit 31 after seven shifts, so the eighth folds in the polynomial and the
        // result is 0x04c11db7.
        crc ^= static_cast<std::uint32_t>(data[i]) << 24;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    return crc;
}

// libsndfile gives each Ogg stream a random serial number; a fixed one makes the file the same at
// every build. Rewrites the serial of every page and its checksum.
std::string FixOggSerial(const std::filesystem::path& path, std::uint32_t serial) {
    std::vector<unsigned char> bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::size_t pos = 0;
    // 27 bytes is the fixed part of a page header, so it must be present before any field is read.
    while (pos + 27 <= bytes.size()) {
        unsigned char* page = bytes.data() + pos;
        if (std::memcmp(page, "OggS", 4) != 0) return "malformed Ogg page";
        std::size_t segments = page[26];
        if (pos + 27 + segments > bytes.size()) return "truncated Ogg page";
        std::size_t size = 27 + segments;
        // The table after the header holds one length byte per segment. With two segments of 255
        // and 10 bytes the page takes 27 + 2 + 265 = 294 bytes.
        for (std::size_t s = 0; s < segments; ++s) size += page[27 + s];
        if (pos + size > bytes.size()) return "truncated Ogg page";
        // Serial and checksum are stored low byte first, whatever the byte order of the machine.
        for (int b = 0; b < 4; ++b) page[14 + b] = static_cast<unsigned char>(serial >> (8 * b));
        // The checksum covers the whole page with its own field counted as zero, so clear it after
        // setting the serial and before OggCrc runs.
        std::memset(page + 22, 0, 4);
        std::uint32_t crc = OggCrc(page, size);
        for (int b = 0; b < 4; ++b) page[22 + b] = static_cast<unsigned char>(crc >> (8 * b));
        pos += size;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return out ? "" : "cannot rewrite the Ogg file";
}

// A negative quality leaves the encoder setting alone, as WriteWav needs. Channels must not be
// zero, because it divides the sample count.
std::string WriteAtomically(const std::filesystem::path& path, int format, int channels,
                            const std::vector<float>& interleaved, double quality) {
    std::filesystem::path temp = path;
    // The suffix follows the full name, so a.ogg becomes a.ogg.part in the same directory and the
    // rename need not cross file systems.
    temp += ".part";
    SF_INFO info{};
    info.samplerate = kSampleRate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(temp.c_str(), SFM_WRITE, &info);
    if (file == nullptr) return std::string("cannot open for writing: ") + sf_strerror(nullptr);
    if (quality >= 0.0) sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
    // Float input is scaled to the full integer range; clipping guards against any stray overshoot.
    int clip = SF_TRUE;
    sf_command(file, SFC_SET_CLIPPING, nullptr, clip);
    // libsndfile counts frames, one sample per channel: 8 floats in stereo are 4 frames.
    sf_count_t frames = static_cast<sf_count_t>(interleaved.size() / static_cast<std::size_t>(channels));
    sf_count_t written = sf_writef_float(file, interleaved.data(), frames);
    std::string error = written == frames ? "" : std::string("short write: ") + sf_strerror(file);
    if (sf_close(file) != 0 && error.empty()) error = "close failed";
    // Only the temporary file is removed here; a file already at the target path stays as it was.
    if (!error.empty()) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return error;
    }
    if ((format & SF_FORMAT_TYPEMASK) == SF_FORMAT_OGG) error = FixOggSerial(temp, 0x706d6170u);
    if (!error.empty()) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return error;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    return ec ? "rename failed: " + ec.message() : "";
}

}  // namespace

std::string WriteWav(const std::filesystem::path& path, const Mono& sound) {
    return WriteAtomically(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, sound, -1.0);
}

std::string WriteOgg(const std::filesystem::path& path, const Mono& sound, double quality) {
    return WriteAtomically(path, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, sound, quality);
}

std::vector<float> ReadBack(const std::filesystem::path& path, int& channels) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    channels = info.channels;
    if (!file) return {};
    std::vector<float> out;
    std::vector<float> block(4096 * static_cast<std::size_t>(std::max(info.channels, 1)));
    // The count returned is in frames, hence the multiplication by channels when copying; the last
    // block is usually shorter than 4096.
    for (sf_count_t got; (got = sf_readf_float(file, block.data(), 4096)) > 0;)
        out.insert(out.end(), block.begin(), block.begin() + got * info.channels);
    sf_close(file);
    return out;
}

std::string WriteOgg(const std::filesystem::path& path, const Stereo& sound, double quality) {
    // The shorter side sets the length, and extra samples of the longer one are dropped.
    std::size_t n = std::min(sound.left.size(), sound.right.size());
    std::vector<float> interleaved(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        interleaved[2 * i] = sound.left[i];
        interleaved[2 * i + 1] = sound.right[i];
    }
    return WriteAtomically(path, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, interleaved, quality);
}

}  // namespace sfx
