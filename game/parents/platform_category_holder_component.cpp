/*
 * Keeps one tab of the parents menu open at a time. The tabs live in a list that pairs a category
 * with its button and panel; opening one looks it up, puts all tabs back to normal, then
 * highlights and shows the chosen one. The sprites must be handed over before the first opening,
 * since both steps read them.
 */
#include "game/parents/platform_category_holder_component.h"

#include <nlohmann/json.hpp>

#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"

void PlatformCategoryHolderComponent::InitializeButtonSprites(const engine::Sprite* normal,
                                                              const engine::Sprite* highlighted) {
    normalButtonSprite = normal;
    highlightedButtonSprite = highlighted;
}

const CategoryData* PlatformCategoryHolderComponent::FindCategoryData(Category category) const {
    for (const CategoryData& d : categoryDataItems)
        if (d.category == category) return &d;
    engine::Log::Error(std::string("No category data found for: ") + CategoryName(category));
    return nullptr;
}

void PlatformCategoryHolderComponent::SetButtonSprite(const CategoryData& data,
                                                      const engine::Sprite* sprite) {
    if (!data.button) return;
    if (auto* image = data.button->Object().GetComponent<engine::UiImage>()) image->sprite = sprite;
}

void PlatformCategoryHolderComponent::ResetAllCategories() {
    for (const CategoryData& d : categoryDataItems) {
        SetButtonSprite(d, normalButtonSprite);
        if (d.panel) d.panel->SetActive(false);
    }
    openCategory_ = -1;
}

void PlatformCategoryHolderComponent::OpenCategoryPanel(Category category) {
    const CategoryData* data = FindCategoryData(category);
    // The lookup comes before the reset, so an unknown category leaves the tab that is open as it
    // was.
    if (!data) return;
    ResetAllCategories();
    SetButtonSprite(*data, highlightedButtonSprite);
    if (data->panel) data->panel->SetActive(true);
    openCategory_ = static_cast<int>(category);
}

void PlatformCategoryHolderComponent::Describe(nlohmann::json& f) const {
    // The sign is tested before the cast, since -1 stands for no open tab.
    f["openCategory"] = openCategory_ < 0 ? "none" : CategoryName(static_cast<Category>(openCategory_));
}
