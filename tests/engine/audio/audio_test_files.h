#pragma once

#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

// Sound files written for a test into a temporary folder of its own (removed afterwards).
class AudioTestFiles {
  public:
    AudioTestFiles() {
        dir_ = std::filesystem::temp_directory_path() /
               ("playmap_audio_files_" + std::to_string(::getpid()) + "_" + std::to_string(++counter_));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~AudioTestFiles() { std::filesystem::remove_all(dir_); }

    // Two tones (different in each channel of a stereo file) that glide a little, so that every
    // frame differs; `format` is a libsndfile format. Returns the path.
    std::string Write(const std::string& name, int format, int rate, int channels, std::size_t frames) const {
        std::vector<float> samples(frames * static_cast<std::size_t>(channels));
        for (std::size_t i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) / rate;
            for (int c = 0; c < channels; ++c)
                samples[i * channels + c] =
                    0.4f * static_cast<float>(
                               std::sin(2.0 * std::numbers::pi * (330.0 + 110.0 * c) * t * (1.0 + 0.02 * t)));
        }
        const std::string path = (dir_ / name).string();
        SF_INFO info{};
        info.samplerate = rate;
        info.channels = channels;
        info.format = format;
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        if (!file) return path;
        sf_writef_float(file, samples.data(), static_cast<sf_count_t>(frames));
        sf_close(file);
        return path;
    }
    const std::filesystem::path& Dir() const { return dir_; }

  private:
    static inline int counter_ = 0;
    std::filesystem::path dir_;
};
