#include "tools/sfxgen/audio_file.h"

#include <sndfile.h>

#include <algorithm>
#include <system_error>
#include <vector>

namespace sfx {

namespace {

std::string WriteAtomically(const std::filesystem::path& path, int format, int channels,
                            const std::vector<float>& interleaved, double quality) {
    std::filesystem::path temp = path;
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
    sf_count_t frames = static_cast<sf_count_t>(interleaved.size() / static_cast<std::size_t>(channels));
    sf_count_t written = sf_writef_float(file, interleaved.data(), frames);
    std::string error = written == frames ? "" : std::string("short write: ") + sf_strerror(file);
    if (sf_close(file) != 0 && error.empty()) error = "close failed";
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

std::string WriteOgg(const std::filesystem::path& path, const Stereo& sound, double quality) {
    std::size_t n = std::min(sound.left.size(), sound.right.size());
    std::vector<float> interleaved(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        interleaved[2 * i] = sound.left[i];
        interleaved[2 * i + 1] = sound.right[i];
    }
    return WriteAtomically(path, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, interleaved, quality);
}

}  // namespace sfx
