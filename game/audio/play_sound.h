#pragma once

#include <string>

// The common one-shot by key (a sound already playing starts again), when the audio manager exists;
// in a scene started on its own, without one, nothing plays.
void PlaySound(const char* key);
void PlaySound(const std::string& key);
