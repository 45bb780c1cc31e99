#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine {

// Decodes a sound file's bytes without libsndfile: PCM or float WAV (8, 16, 24 or 32 bits), or Ogg
// Vorbis through stb_vorbis. The web build loads every clip this way. Of more than two channels the
// first two are kept. nullptr on failure, with a message naming `name` in `error` when given.
std::shared_ptr<AudioClip> DecodeAudioClip(std::string_view bytes, const std::string& name,
                                           std::string* error);

// Reads and decodes a file; the clip is named after the file without its extension.
std::shared_ptr<AudioClip> DecodeAudioClipFile(const std::string& path, std::string* error);

}  // namespace engine
