#pragma once

#include "engine/anim/timeline.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "game/app/time_trigger.h"

namespace minigames::mg12 {

class ShapeTouchComponent;

// One place on the board: its silhouette and the coloured picture that belongs there. The picture
// is a child of this object, so local position (0, 0, 0) puts it on the silhouette.
class ShapeToMatchComponent : public engine::Component {
  public:
    static constexpr const char* ShadowTrackName = "Shadow";
    static constexpr float kSpawnDelay = 0.5f;
    static constexpr float kShadowFade = 0.2f;

    // Scene data.
    engine::SpriteRenderer* frontSpriteRenderer = nullptr;
    engine::SpriteRenderer* shadowSpriteRenderer = nullptr;
    engine::SpriteRenderer* silhouetteSpriteRenderer = nullptr;
    engine::SceneObject* frontGameObject = nullptr;
    engine::SceneObject* silhouetteGameObject = nullptr;
    engine::Timeline* spawnTimeline = nullptr;
    engine::Timeline* breatheTimeline = nullptr;
    ShapeTouchComponent* shapeTouchComponent = nullptr;
    engine::SceneObject* shadowGameObject = nullptr;
    engine::SceneObject* shapeFrontRoot = nullptr;

    TimeTrigger spawnTimeTrigger;

    engine::SceneObject* FrontGameObject() const { return frontGameObject; }
    engine::SceneObject* SilhouetteGameObject() const { return silhouetteGameObject; }
    ShapeTouchComponent* ShapeTouch() const { return shapeTouchComponent; }
    engine::SceneObject* ShapeFrontRoot() const { return shapeFrontRoot; }

    int DefaultSortingOrder() const { return defaultSortingOrder_; }
    void SetDefaultSortingOrder(int order) { defaultSortingOrder_ = order; }
    // The picture's order; writing it puts the shadow just below the picture.
    int SortingOrder() const;
    void SetSortingOrder(int order);
    float DefaultShadowAlpha() const { return defaultShadowAlpha_; }

    void SetSprites(const engine::Sprite* front, const engine::Sprite* silhouette);
    // Puts the (still hidden) picture in the middle of the screen; 0.5 s later it springs up, and
    // once its spawn timeline has played it can be dragged.
    void SpawnFrontInCenter();
    void ShowShadow(bool show);
    void PlayBreathe(bool play);
    void MuteShadowAlphaBreatheTrack(bool mute);

    void Describe(nlohmann::json& fields) const override;

  protected:
    void Awake() override;
    void Update() override { spawnTimeTrigger.Update(); }

  private:
    void FrontSpawned();

    float defaultShadowAlpha_ = 0.0f;
    int defaultSortingOrder_ = 0;
};

}  // namespace minigames::mg12
