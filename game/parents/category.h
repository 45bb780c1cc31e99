#pragma once

#include <cstdint>

#include "engine/core/ref.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

// The tabs of the parents menu.
enum class Category : std::int32_t { DearParents = 0, ContactUs = 1 };

const char* CategoryName(Category category);

// One tab: its button (the image shows the normal or highlighted plate) and its content.
struct CategoryData {
    Category category = Category::DearParents;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::SceneObject> panel;
};
