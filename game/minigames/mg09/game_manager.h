#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "game/minigames/mg09/bg_theme_data.h"
#include "game/shared/frame/minigame_manager.h"

namespace minigames::mg09 {

class CardShapeGroupComponent;

// The memory game: a background theme is drawn for the whole minigame, then three groups of cards
// are dealt one after another (the first from template 0 or 1, the others from template 1). Each
// solved group but the last is removed and replaced; after the third the winning screen starts and
// the last group stays on the table. There is no idle hint.
class GameManager : public shared::frame::MinigameManager<GameManager> {
  public:
    static constexpr shared::frame::FrameSettings kFrame{
        .camera = {1.0f, false, 0.0f}};  // + 1, not moved; no hint
    static constexpr int CardShapeGroupsToSolve = 3;

    // Scene data.
    std::vector<engine::Prefab> cardShapeGroupComponentPrefabs;  // at least 2
    std::vector<BgThemeData> bgThemeDataList;
    std::vector<engine::SceneObject*> backgrounds;
    engine::SceneObject* cardsParent = nullptr;  // where groups are dealt (null: the scene root)

    int cardShapeGroupsSolved = 0;
    CardShapeGroupComponent* currentCardShapeGroupComponent = nullptr;
    int currentBgThemeId = 0;

    void DealNewGroup();
    // The template index each group uses (decided once, when the manager starts).
    int TemplateOfGroup(int group) const;
    const BgThemeData* CurrentTheme() const;

    int GroupsDealt() const { return groupsDealt_; }
    void Describe(nlohmann::json& fields) const override;

  protected:
    void OnSingletonAwake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void OnAllPairsFound();
    void ChooseBackground();

    engine::Ref<CardShapeGroupComponent> current_;
    std::uint64_t subscription_ = 0;
    int firstTemplate_ = 0;
    int groupsDealt_ = 0;
};

}  // namespace minigames::mg09
