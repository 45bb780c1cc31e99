#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/sfxgen/dsp.h"

// Writes rendered sound to disk through libsndfile. Each file is written under a temporary name
// and renamed into place, so an interrupted build never leaves a partial file behind.
namespace sfx {

// 16-bit PCM mono WAV. Returns an empty string on success, otherwise the reason.
std::string WriteWav(const std::filesystem::path& path, const Mono& sound);
// Stereo or mono Ogg Vorbis at the given quality (0..1).
std::string WriteOgg(const std::filesystem::path& path, const Stereo& sound, double quality);
std::string WriteOgg(const std::filesystem::path& path, const Mono& sound, double quality);

// Reads a sound file back (any format libsndfile reads), its channels interleaved; empty on failure.
std::vector<float> ReadBack(const std::filesystem::path& path, int& channels);

}  // namespace sfx
