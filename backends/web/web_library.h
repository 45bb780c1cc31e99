#pragma once

// The page's side of the web backend, written in JavaScript (playmap_library.js).
extern "C" {
// Web Audio: 1 when an audio context could be made.
int playmap_audio_open(int sampleRate);
// Frames scheduled ahead of the audio clock, or -1 while the context is not running.
int playmap_audio_queued_frames();
// Schedules `frames` interleaved stereo frames after those already scheduled.
void playmap_audio_push(const float* interleaved, int frames);
void playmap_audio_pause(int paused);

// Copies the data folder to the browser's storage (IndexedDB), soon and once for many writes.
void playmap_persist();
// Opens a link in a new tab; 0 when the browser blocked it.
int playmap_open_url(const char* url);
// A line on the browser's console, whether or not the debug log is on.
void playmap_console(int warning, const char* text);

// The splash clip through the browser's image decoder: a handle, or 0 when it cannot be read.
int playmap_video_open(const char* path, int width, int height);
// Asks for frame `index` (the decoding starts here) and copies into `rgba` (width x height x 4) the
// newest frame decoded since the last call: its index + 1, 0 when none is new, -1 when the clip
// cannot be decoded.
int playmap_video_poll(int handle, int index, unsigned char* rgba);
void playmap_video_close(int handle);
}
