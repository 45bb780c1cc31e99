// Skeleton files: any text read as a skeleton; one that reads is posed with each of its
// animations at a few times, as the game would play them.
#include <cstdint>
#include <string>

#include "engine/skeletal/animation_state.h"
#include "engine/skeletal/skeleton.h"
#include "engine/skeletal/skeleton_data.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<engine::SkeletonData> skeleton = engine::SkeletonData::Parse(text, "fuzz.json");
    if (!skeleton) return 0;
    engine::Skeleton pose(skeleton);
    pose.UpdateWorldTransform();
    (void)pose.Bounds();
    engine::AnimationState state(skeleton);
    std::size_t played = 0;
    for (const auto& animation : skeleton->animations) {
        if (++played > 8) break;
        state.SetAnimation(0, animation.get(), true);
        for (float dt : {0.0f, 0.1f, 0.37f, 2.5f}) {
            state.Update(dt);
            state.Apply(pose);
            pose.UpdateWorldTransform();
        }
    }
    return 0;
}
