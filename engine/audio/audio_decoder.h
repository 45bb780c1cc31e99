#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Reads a sound file as 16-bit frames, from the start or from any frame: the one interface behind
// which the file formats live. Whole clips are read through it once; songs are read through it in
// small blocks while they play (a decoder per playing stream).
class AudioDecoder {
  public:
    virtual ~AudioDecoder() = default;
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }  // 1 or 2 (front left and right of a wider file)
    std::size_t FrameCount() const { return frames_; }

    // Up to `frames` frames from the read position into `out` (Channels() values each); returns the
    // frames read, fewer only at the end of the file (or on a damaged part, which ends the file).
    virtual std::size_t Read(std::int16_t* out, std::size_t frames) = 0;
    // Makes `frame` the next frame read. False when the file cannot seek there.
    virtual bool Seek(std::size_t frame) = 0;
    // Memory the decoder holds besides the file itself.
    virtual std::size_t MemoryBytes() const { return 0; }

  protected:
    int sampleRate_ = 0;
    int channels_ = 0;
    std::size_t frames_ = 0;
};

// Opens a WAV (PCM of 8 to 32 bits, or 32-bit float) or Ogg Vorbis file, told apart by its first
// bytes. nullptr with a message naming the file in `error` (when given) if it cannot be read.
std::unique_ptr<AudioDecoder> OpenAudioDecoder(const std::string& path, std::string* error);

}  // namespace engine
