/*
 * Both overloads forward to the manager's one-argument Play; a C string is converted to
 * std::string there.
 */
#include "game/audio/play_sound.h"

#include "game/audio/audio_manager.h"

void PlaySound(const char* key) {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(key);
}

void PlaySound(const std::string& key) {
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(key);
}
