// A renderer without its picture and a source without its clip (a missing asset) describe
// themselves with null, so that a headless dump of such a scene still works.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/render/sprite_renderer.h"

TEST(DescribeMissingAsset, SpriteAndClipAreNull) {
    engine::Runtime rt;
    engine::SceneObject* obj = rt.CreateObject("Thing");
    nlohmann::json sprite, clip;
    obj->AddComponent<engine::SpriteRenderer>()->Describe(sprite);
    obj->AddComponent<engine::AudioSource>()->Describe(clip);
    EXPECT_TRUE(sprite["sprite"].is_null());
    EXPECT_TRUE(clip["clip"].is_null());
}
