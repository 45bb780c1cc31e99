#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "engine/audio/audio_decoder.h"

namespace engine {

// Ogg Vorbis through stb_vorbis, reading the file as it goes (its setup, some 100 KiB, is all it
// holds). nullptr with a message when the file is not a readable Vorbis stream.
std::unique_ptr<AudioDecoder> OpenVorbisDecoder(const std::string& path, std::string* error);

// WAV read straight from the file: PCM 8, 16, 24 or 32 bits, or 32-bit float.
std::unique_ptr<AudioDecoder> OpenWavDecoder(const std::string& path, std::FILE* file, std::string* error);

}  // namespace engine
