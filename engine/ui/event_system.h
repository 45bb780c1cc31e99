#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class Graphic;
class SceneObject;

// Turns the frame's pointers into interface events and answers "is a pointer over the interface".
// Pointers: every touch of the frame (as the input state reports them); when there is no touch and
// the platform is not mobile, the mouse (pointer id kMousePointerId), whose press, hold and release
// may all come in one frame and are handled in that order.
//
// Each frame's pointers are handled once, at the first of: this component's Update, or the first
// query (IsPointerOverGameObject, PointerTarget) made in that frame. So game code that asks has the
// buttons' reactions to this frame already behind it, and every answer within a frame agrees.
// Hits are found against the layout as it is at that moment: the top-most raycast target (highest
// canvas sortingOrder, then later siblings and children over earlier ones) on an active object of a
// visible canvas.
//
// One per scene that needs one; Current() is the last one enabled, or null.
class EventSystem : public Component {
  public:
    static constexpr int kMousePointerId = -1;

    static EventSystem* Current();

    // Whether any pointer of this frame (a touch in any phase, or the mouse when there is no touch)
    // is over a raycast target.
    bool IsPointerOverGameObject();
    // The same for one pointer: a finger id, or kMousePointerId.
    bool IsPointerOverGameObject(int pointerId);
    // The raycast target under that pointer this frame, or null.
    Graphic* PointerTarget(int pointerId);
    // Whether a pointer pressed on `handlerObject` is still down.
    bool IsPressing(const SceneObject& handlerObject) const;

    // Handles this frame's pointers unless already done (called by Update and the queries).
    void ProcessFrame();

    void Describe(nlohmann::json& fields) const override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { ProcessFrame(); }

  private:
    struct Pointer {
        int id = 0;
        Vec2 position;
        bool down = false;
        bool up = false;
        bool canceled = false;
        bool over = false;  // fixed when the frame is handled
        Ref<Graphic> hit;
    };
    struct Press {
        int id = 0;
        Ref<SceneObject> target;
    };
    enum class Kind { Down, Up, Click };

    void Send(SceneObject* target, Kind kind, const Pointer& p);
    void EndPress(const Pointer& p, bool released);

    std::vector<Pointer> pointers_;
    std::vector<Press> presses_;
    std::vector<Ref<Component>> handlers_;  // scratch for one dispatch
    std::uint64_t processedFrame_ = 0;
    bool processedOnce_ = false;
};

// Nearest object from the graphic's object up to its canvas with an enabled PointerHandler.
SceneObject* FindPointerHandlerObject(const Graphic* hit);

}  // namespace engine
