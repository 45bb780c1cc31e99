#pragma once

#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "game/app/mono_singleton.h"
#include "game/menu/map_icons_manager.h"
#include "game/menu/menu_overlay_link.h"

// The map scene's manager: the camera's slides between the start view (the cat and the balloon)
// and the map, the overlay's buttons and cross-promotion for each view, and the parents menu's
// music and rate buttons.
class MenuManager : public MonoSingleton<MenuManager> {
  public:
    static constexpr const char* IsMusicEnabledPrefKey = "sound";
    static constexpr float StartViewX = -22.0f;
    static constexpr float StartViewFieldOfView = 17.6f;
    static constexpr float CrosspromoDelay = 2.0f;

    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::SceneObject> startBalloon;
    engine::Ref<MapIconsManager> mapIconsManager;
    engine::AnimationCurve slideToMapCurve;
    engine::AnimationCurve slideToCatCurve;
    float moveInTime = 1.5f;
    float moveOutTime = 1.5f;

    // Set the first time "Menu" opens in a run; from then on it opens on the map.
    static inline bool focusedOnMap = false;

    void StartClicked();
    void BackClicked();
    void StartCrosspromoDelay(bool isBottom);
    void StopCrosspromoDelay();
    void ClearTweeningCameraCallbacks();
    void OnChangeMusicButtonClicked(bool isMuted);
    void OnRateMeClicked();

    bool CrosspromoShown() const { return crosspromoShown_; }
    void Describe(nlohmann::json& fields) const override;

  protected:
    void OnSingletonAwake() override {}
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void FocusOnMap();
    void OnSlideToMapDone();
    void SetIconTouch(bool enabled);
    void SetBalloonTouch(bool enabled);
    engine::SceneObject* CameraObject() const { return mainCamera ? &mainCamera->Object() : nullptr; }
    float MapX() const;
    engine::Sequence ShowCrosspromoLater(bool isBottom);

    engine::SequenceHandle showCrosspromoDelayCoroutine_;
    bool crosspromoShown_ = false;
    engine::TweenHandle toMapTransitionOne_;
    engine::TweenHandle toMapTransitionTwo_;
    MenuOverlayLink overlay_;
};
