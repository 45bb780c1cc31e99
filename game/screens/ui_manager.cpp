#include "game/screens/ui_manager.h"

void UiManager::ShowLoadingScreen(bool b, std::function<void()> callback) {
    if (loadingPanel)
        loadingPanel->ShowLoading(b, std::move(callback));
    else if (callback)
        callback();
}
