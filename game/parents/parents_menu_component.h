#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "game/parents/category.h"

namespace engine {
struct Sprite;
}
class PlatformCategoryHolderComponent;

// The full-screen panel for adults (opened only through the child lock): the DearParents and
// ContactUs tabs, the music switch, the rate button, the contact links and the version line. It
// only reports its buttons: the map turns them into the music setting and the store link. Every
// opening starts on DearParents.
class ParentsMenuComponent : public engine::Component {
  public:
    engine::Event<> OnRateUsButtonClickedEvent;
    // Carries whether the music is now muted.
    engine::Event<bool> OnChangeMusicButtonClickedEvent;

    engine::Ref<PlatformCategoryHolderComponent> iosCategoryHolder;
    engine::Ref<PlatformCategoryHolderComponent> androidCategoryHolder;
    const engine::Sprite* normalButtonSprite = nullptr;
    const engine::Sprite* highlightedButtonSprite = nullptr;

    // Set by the map before the first opening; read only then.
    bool IsInitiallyMusicMuted() const { return isInitiallyMusicMuted_; }
    void SetInitiallyMusicMuted(bool muted) { isInitiallyMusicMuted_ = muted; }
    PlatformCategoryHolderComponent* CurrentPlatformCategoryHolderComponent() const {
        return currentHolder_.Get();
    }

    void Close();
    void OnDearParentButtonClicked();
    void OnContactUsButtonClicked();
    void OnRateUsButtonClicked();
    void OnMusicButtonClicked(bool isMusicMuted);

    void Describe(nlohmann::json& fields) const override;

  protected:
    void OnEnable() override;
    void Start() override;

  private:
    void Open();
    void InitializeForPlatform();

    engine::Ref<PlatformCategoryHolderComponent> currentHolder_;
    bool isInitiallyMusicMuted_ = false;
};
