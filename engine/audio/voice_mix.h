#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

struct AudioClip;
class StreamBuffer;

// What one voice plays with, as the thread that mixes it sees it.
struct VoiceSettings {
    const AudioClip* clip = nullptr;
    StreamBuffer* stream = nullptr;  // set for a streamed clip
    float volume = 1.0f;
    std::uint64_t step = 0;  // clip frames per output frame, 32.32 fixed point
    bool loop = false;
};

// What moves while a voice plays.
struct VoicePlayback {
    std::uint64_t position = 0;  // clip frames, 32.32 fixed point, within the clip
    float appliedVolume = 1.0f;  // volume at the end of the last mixed block
    bool playing = false;
    // A streamed clip: the reading position in the stream buffer's current generation (32.32,
    // frames since its start, not wrapped at the loop), and whether that generation has to be asked
    // for (after a start, or after a silence the buffer did not keep up with).
    std::uint64_t streamPosition = 0;
    bool streamRequest = true;
    bool streamAudible = false;  // sounded since its generation began: a gap now is an underrun
};

// 32.32 clip frames per output frame for a clip and pitch (0 without a clip).
std::uint64_t StepFor(const AudioClip* clip, float pitch);
// Output frames left before a one-shot ends (at least 1 while playing).
std::uint64_t FramesUntilEnd(const VoiceSettings& s, const VoicePlayback& p);

// Adds `frames` output frames of the voice to `out` (stereo, interleaved) and moves it on; a
// one-shot stops on its last frame. The volume glides from the last block's value to the setting
// across the block. A streamed voice reads its stream buffer (asking it for frames when needed); a
// silent block of one is only timed. Returns the number of underruns: blocks in which the stream had
// not decoded far enough while the voice was audible (they sound silent from the gap on).
int MixVoice(const VoiceSettings& s, VoicePlayback& p, float* out, std::size_t frames);

// For a streamed voice about to sound: asks its buffer for the frames it needs when it does not
// hold them (MixVoice does this itself; a caller that fills the buffers on its own thread between
// the two calls gets the frames in the same block).
void PrepareStream(const VoiceSettings& s, VoicePlayback& p);

// Moves the voice on by `frames` output frames without mixing, exactly as MixVoice would.
void SkipVoice(const VoiceSettings& s, VoicePlayback& p, std::size_t frames);

}  // namespace engine
