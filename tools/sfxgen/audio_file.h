#pragma once

#include <filesystem>
#include <string>

#include "tools/sfxgen/dsp.h"

// Writes rendered sound to disk through libsndfile. Each file is written under a temporary name
// and renamed into place, so an interrupted build never leaves a partial file behind.
namespace sfx {

// 16-bit PCM mono WAV. Returns an empty string on success, otherwise the reason.
std::string WriteWav(const std::filesystem::path& path, const Mono& sound);
// Stereo Ogg Vorbis at the given quality (0..1).
std::string WriteOgg(const std::filesystem::path& path, const Stereo& sound, double quality);

}  // namespace sfx
