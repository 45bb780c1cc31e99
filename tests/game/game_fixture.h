#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/platform/platform.h"

// A fresh runtime with a temporary data folder, and helpers to run frames.
class GameFixture : public ::testing::Test {
  protected:
    GameFixture() {
        static int counter = 0;
        dataDir = (std::filesystem::temp_directory_path() /
                   ("playmap_game_" + std::to_string(::getpid()) + "_" + std::to_string(++counter)))
                      .string();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        engine::Platform& p = engine::Platform::Get();
        p.dataPath = dataDir;
        p.assetPath = dataDir + "/no-assets";
        p.settings.Open(dataDir + "/settings.json");
        engine::Log::SetEcho(false);
    }
    ~GameFixture() override {
        engine::Log::SetEcho(true);
        std::filesystem::remove_all(dataDir);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Frame(1.0 / 60, engine::InputFrame{});
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    // Gives the audio system a short clip for every name, so sounds exist without asset files.
    void FakeClips(std::initializer_list<const char*> names, double seconds = 1.0) {
        auto& audio = engine::AudioSystem::Get();
        audio.clipsLoaded = true;
        for (const char* n : names) {
            auto clip = std::make_shared<engine::AudioClip>();
            clip->name = n;
            clip->sampleRate = 48000;
            clip->channels = 1;
            clip->samples.assign(static_cast<size_t>(48000 * seconds), 3277);  // 0.1 of full scale
            audio.clips.Add(clip);
        }
    }

    engine::Runtime rt;
    std::string dataDir;
};
