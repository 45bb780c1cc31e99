#pragma once

#include <vector>

#include "engine/core/object.h"
#include "game/parents/category.h"

namespace engine {
struct Sprite;
}
class MuteMusicButtonComponent;

// One layout of the parents menu's tabs (there is one per platform family).
class PlatformCategoryHolderComponent : public engine::Component {
  public:
    std::vector<CategoryData> categoryDataItems;
    engine::Ref<MuteMusicButtonComponent> muteMusicButtonComponent;
    const engine::Sprite* normalButtonSprite = nullptr;
    const engine::Sprite* highlightedButtonSprite = nullptr;

    void InitializeButtonSprites(const engine::Sprite* normal, const engine::Sprite* highlighted);
    // Highlights the tab's button and shows its content, every other tab reset. A category without
    // data logs "No category data found for: <name>" and opens nothing.
    void OpenCategoryPanel(Category category);
    // The first item of that category, or null (with the error logged).
    const CategoryData* FindCategoryData(Category category) const;
    void ResetAllCategories();
    MuteMusicButtonComponent* GetMuteMusicButtonComponent() const { return muteMusicButtonComponent.Get(); }

    // The open tab, or -1 when none.
    int OpenCategory() const { return openCategory_; }
    void Describe(nlohmann::json& fields) const override;

  private:
    void SetButtonSprite(const CategoryData& data, const engine::Sprite* sprite);
    int openCategory_ = -1;
};
