#pragma once

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "game/menu/world_pointer.h"

class MapIconsManager;

// Picks the map icon under the first finger: the icon under the finger grows while pressed, and
// the one under the finger when it lifts opens, provided the finger was on an icon in the last frame
// in which it began or moved. A press that begins on the interface never selects an icon.
class IconTouchController : public engine::Component {
  public:
    static constexpr const char* kIconTagPrefix = "menu-icon";

    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<MapIconsManager> mapIconsManager;

    bool InsideIcon() const { return insideIcon_; }
    engine::SceneObject* InsideIconObject() const { return insideIconObject_.Get(); }

    void Describe(nlohmann::json& fields) const override;

  protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    void LeaveIcons();
    void RefreshSelection();
    static bool IsIcon(const engine::SceneObject* obj);

    bool insideIcon_ = false;
    engine::Ref<engine::SceneObject> insideIconObject_;
    engine::Ref<engine::EventSystem> currentEventSystem_;
    WorldPointerReader pointer_;
};
