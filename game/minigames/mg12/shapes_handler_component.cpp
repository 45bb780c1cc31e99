/*
 * Holds the places of the board, gives them sprites, shows their silhouettes and hands out
 * pictures one at a time. A picture's active flag doubles as the record of progress:
 * ShowAllSilhouettes clears it for a new round, spawning sets it, and NextShapeToSort looks for
 * one still unset. When none is left, the manager is told that the round is complete.
 */
#include "game/minigames/mg12/shapes_handler_component.h"

#include "engine/tween/tween.h"
#include "game/audio/play_sound.h"
#include "game/minigames/mg12/game_manager.h"
#include "game/minigames/mg12/shape_to_match_component.h"
#include "game/shared/frame/pop_in.h"

namespace minigames::mg12 {

void ShapesHandlerComponent::RandomizeShapes(const Mg12VisualDataConfiguration& config) {
    // Refilled for each round and then drawn without putting back, so a pool entry can't appear
    // twice on one board but may return in the next round.
    pool_ = config.ShapesVisualData();
    engine::Random& rng = engine::Runtime::Current().Rng();
    for (ShapeToMatchComponent* shape : shapeToMatchComponents) {
        // A place reached after the pool has run out keeps the sprites it had.
        if (!shape || pool_.empty()) continue;
        const auto pick = static_cast<std::size_t>(rng.Range(0, static_cast<int>(pool_.size())));
        const Shape drawn = pool_[pick];
        pool_.erase(pool_.begin() + static_cast<std::ptrdiff_t>(pick));
        shape->SetSprites(drawn.FrontSprite, drawn.SilhouetteSprite);
    }
}

// The callback runs once, with the last entry, even if that entry is null or the list is empty. In
// the instant case it runs before this method returns.
void ShapesHandlerComponent::ShowAllSilhouettes(bool showSilhouette, engine::Callback<void()> callback,
                                                bool instant) {
    const std::size_t count = shapeToMatchComponents.size();
    if (count == 0) {
        if (callback) callback();
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        ShapeToMatchComponent* shape = shapeToMatchComponents[i];
        const bool last = i + 1 == count;
        if (!shape) {
            if (last && callback) callback();
            continue;
        }
        engine::SceneObject* obj = &shape->Object();
        obj->transform.SetLocalScale({0.0f, 0.0f, 0.0f});
        // Pictures and silhouettes are shown in opposition, so showing the silhouettes hides every
        // picture and marks it as still to be sorted.
        if (shape->frontGameObject) shape->frontGameObject->SetActive(!showSilhouette);
        if (shape->silhouetteGameObject) shape->silhouetteGameObject->SetActive(showSilhouette);
        if (instant) {
            obj->transform.SetLocalScale({1.0f, 1.0f, 1.0f});
            if (last && callback) callback();
            continue;
        }
        engine::Tween::Kill(obj);
        auto tween = shared::frame::PopIn(obj, {1.0f, 1.0f, 1.0f},
                                          {.time = kPopTime,
                                           .delay = kPopStagger * static_cast<float>(i),
                                           .sound = "spawnPop",
                                           .ease = engine::Ease::InOutBounce});
        // Each pop waits longer than the one before, so the last one to finish stands for the
        // whole board.
        if (last && callback) tween.OnComplete(callback);
    }
}

// Searches from the end of the list. A spawned picture becomes active only after its 0.5 s delay,
// so asking again within that time returns the same place.
ShapeToMatchComponent* ShapesHandlerComponent::NextShapeToSort() const {
    for (auto it = shapeToMatchComponents.rbegin(); it != shapeToMatchComponents.rend(); ++it)
        if (*it && (*it)->frontGameObject && !(*it)->frontGameObject->ActiveSelf()) return *it;
    return nullptr;
}

void ShapesHandlerComponent::ShowNextShapeToSort() {
    if (ShapeToMatchComponent* next = NextShapeToSort()) {
        next->SpawnFrontInCenter();
        return;
    }
    if (GameManager* gm = GameManager::Instance()) gm->RoundComplete();
}

}  // namespace minigames::mg12
