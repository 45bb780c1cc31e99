#include "game/menu/map_icons_manager.h"

#include "game/menu/menu_manager.h"
#include "game/screens/scene_changer.h"
#include "game/screens/ui_manager.h"

void MapIconsManager::OnSingletonAwake() {
    const auto& order = MapIconsArrangement::IconsOrder();
    for (int p = 0; p < kMinigameCount && p < static_cast<int>(iconControllers.size()); ++p) {
        const MinigameIconData* data = FindMinigameData(order[p]);
        if (!data || !iconControllers[p]) {
            engine::Log::Error(std::string("MapIconsManager: no icon for ") + NameOf(order[p]));
            continue;
        }
        iconControllers[p]->SetIconData(data->Icon, *data, p);
    }
}

const MinigameIconData* MapIconsManager::FindMinigameData(MinigameType minigameType) const {
    for (const MinigameIconData& d : menuIconsConfiguration.MinigameIconDataArray())
        if (d.Minigame == minigameType) return &d;
    return nullptr;
}

void MapIconsManager::DeselectAll() {
    for (auto& icon : iconControllers)
        if (icon) icon->Selected(false);
}

bool MapIconsManager::MinigameIconClicked(IconController* iconController) {
    if (!iconController) return false;
    SceneChanger* changer = SceneChanger::Instance();
    // A second tap while the first one's scene is loading would be dropped by the scene changer,
    // but would still overwrite the map position and so the song of the scene on its way.
    if (changer && changer->SceneLoadingActive()) return false;
    BackgroundSongsArrangement::MinigameIconIndex = iconController->MinigameQueueIndex;
    const std::string& scene = iconController->minigameIconData.SceneName;
    if (changer) {
        changer->GoToScene(scene);
    } else {
        // A map started on its own has no scene changer: open the scene directly.
        engine::Runtime::Current().LoadSceneAsync(scene, engine::LoadSceneMode::Single);
    }
    UiManager* ui = UiManager::Instance();
    if (ui) ui->ShowBackButton(false, false, nullptr);
    if (MenuManager* menu = MenuManager::Instance()) menu->StopCrosspromoDelay();
    if (ui) ui->StopBackButtonCoroutine();
    if (MenuManager* menu = MenuManager::Instance()) menu->ClearTweeningCameraCallbacks();
    return true;
}
