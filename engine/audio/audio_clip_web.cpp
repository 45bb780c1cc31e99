#include "engine/audio/audio_clip.h"
#include "engine/audio/stb_audio_decoder.h"

namespace engine {

// The web build has no libsndfile: WAV is read directly and Ogg Vorbis through stb_vorbis.
std::shared_ptr<AudioClip> LoadAudioClip(const std::string& path, std::string* error) {
    return DecodeAudioClipFile(path, error);
}

}  // namespace engine
