/*
 * Runs the game as a series of card groups dealt one after another. Waking picks the background
 * theme and the first group's template, and Start deals the first group. From then on the group's
 * AllPairsFoundEvent drives everything: OnAllPairsFound counts the group, removes it and calls
 * DealNewGroup, which deals the next or completes the game. The solved count doubles as the index
 * of the group to deal, and at most one event subscription is held at a time.
 */
#include "game/minigames/mg09/game_manager.h"

#include <nlohmann/json.hpp>

#include "engine/core/describe.h"
#include "engine/render/camera.h"
#include "game/minigames/mg09/card_component.h"
#include "game/minigames/mg09/card_shape_group_component.h"
#include "game/shared/frame/minigame_frame.h"

namespace minigames::mg09 {

void GameManager::OnSingletonAwake() {
    SetUpFrame(nullptr);  // no hint
    cardShapeGroupsSolved = 0;
    // The theme must be chosen before Start, because DealNewGroup reads it for the card backs.
    ChooseBackground();
    // Group 1 may use either of the first two templates; groups 2 and 3 always use template 1.
    firstTemplate_ = engine::Runtime::Current().Rng().Range(0, 2);
}

void GameManager::Start() {
    DealNewGroup();
}

void GameManager::OnDestroy() {
    // The handler captures this object, so it must not stay in a group that outlives the manager.
    // A subscription of 0 means there is none.
    if (current_ && subscription_ != 0) current_->AllPairsFoundEvent.Remove(subscription_);
    subscription_ = 0;
}

void GameManager::ChooseBackground() {
    // All backgrounds go off first, so at most the chosen theme's one is left on.
    for (engine::SceneObject* bg : backgrounds)
        if (bg) bg->SetActive(false);
    if (bgThemeDataList.empty()) return;
    currentBgThemeId = engine::Runtime::Current().Rng().Range(0, static_cast<int>(bgThemeDataList.size()));
    // CurrentTheme cannot be null here, since the id was just drawn from a list that is not empty.
    const int bg = CurrentTheme()->BackgroundId;
    if (bg >= 0 && bg < static_cast<int>(backgrounds.size()) && backgrounds[static_cast<std::size_t>(bg)])
        backgrounds[static_cast<std::size_t>(bg)]->SetActive(true);
}

const BgThemeData* GameManager::CurrentTheme() const {
    // With an empty theme list every id fails this test, so callers get null and must check for
    // it.
    if (currentBgThemeId < 0 || currentBgThemeId >= static_cast<int>(bgThemeDataList.size())) return nullptr;
    return &bgThemeDataList[static_cast<std::size_t>(currentBgThemeId)];
}

// Groups count from 0, so only group 0 uses the random choice.
int GameManager::TemplateOfGroup(int group) const {
    return group == 0 ? firstTemplate_ : 1;
}

void GameManager::DealNewGroup() {
    // With three groups to solve, counts 0, 1 and 2 deal a group and 3 completes the game.
    if (cardShapeGroupsSolved > CardShapeGroupsToSolve - 1) {
        CompleteOnce();
        return;
    }
    const int index = TemplateOfGroup(cardShapeGroupsSolved);
    if (index >= static_cast<int>(cardShapeGroupComponentPrefabs.size())) {
        engine::Log::Error("Pairs: no card group template " + std::to_string(index));
        return;
    }
    engine::SceneObject* obj = engine::Runtime::Current().Instantiate(
        cardShapeGroupComponentPrefabs[static_cast<std::size_t>(index)], cardsParent);
    auto* group = obj->GetComponent<CardShapeGroupComponent>();
    if (!group) {
        engine::Log::Error("Pairs: the card group template has no CardShapeGroupComponent");
        return;
    }
    currentCardShapeGroupComponent = group;
    current_ = engine::Ref<CardShapeGroupComponent>(group);
    ++groupsDealt_;
    // Without a theme the cards keep the back they already have.
    if (const BgThemeData* theme = CurrentTheme()) group->SetCardBacks(theme->CardBackId);
    subscription_ = group->AllPairsFoundEvent.Add([this] { OnAllPairsFound(); });
}

void GameManager::OnAllPairsFound() {
    // Unsubscribes before the group is destroyed and before DealNewGroup stores the next
    // subscription in the same field.
    if (current_ && subscription_ != 0) current_->AllPairsFoundEvent.Remove(subscription_);
    subscription_ = 0;
    // Must come before DealNewGroup, which would otherwise deal the same index again.
    ++cardShapeGroupsSolved;
    // Only a group with a successor is destroyed; the last one stays on the table while the game
    // completes. This call arrives from inside the group's own Update, which is why that method
    // checks its liveness flag between its triggers.
    if (cardShapeGroupsSolved <= CardShapeGroupsToSolve - 1 && current_) {
        engine::Runtime::Current().Destroy(&current_->Object());
        current_ = {};
        currentCardShapeGroupComponent = nullptr;
    }
    DealNewGroup();
}

void GameManager::Describe(nlohmann::json& fields) const {
    PLAYMAP_DESCRIBE_MEMBERS(fields, cardShapeGroupsSolved, currentBgThemeId, groupsDealt_, firstTemplate_);
    DescribeFrame(fields);
}

}  // namespace minigames::mg09
