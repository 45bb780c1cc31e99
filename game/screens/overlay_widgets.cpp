/*
 * Assembles interface objects from a scene object plus the components each kind needs. Label and
 * PictureButton both begin with Element, which places the object, and then add their own parts;
 * PictureButton gets its picture through Image. RegisterUiBinders stands apart: it gives animation
 * clips named float properties that write into the components made here.
 */
#include "game/screens/overlay_widgets.h"

#include "engine/anim/property_binder.h"
#include "engine/render/sprites.h"
#include "game/audio/pointer_down_sound_controller.h"

namespace overlay {

// The position is an offset from the anchor: anchor {0, 1} with position {120, -120} lies 120
// units right of and 120 below the parent's top left corner.
engine::SceneObject* Element(const std::string& name, engine::SceneObject* parent, engine::Vec2 anchor,
                             engine::Vec2 position, engine::Vec2 size) {
    engine::SceneObject* obj = engine::Runtime::Current().CreateObject(name, parent);
    auto* e = obj->AddComponent<engine::UiElement>();
    e->SetAnchor(anchor);
    e->anchoredPosition = position;
    e->sizeDelta = size;
    return obj;
}

engine::SceneObject* Stretched(const std::string& name, engine::SceneObject* parent) {
    engine::SceneObject* obj = engine::Runtime::Current().CreateObject(name, parent);
    obj->AddComponent<engine::UiElement>()->Stretch();
    return obj;
}

engine::UiImage* Image(engine::SceneObject* obj, const std::string& spriteName, engine::Color color,
                       bool preserveAspect) {
    auto* image = obj->AddComponent<engine::UiImage>();
    image->sprite = spriteName.empty() ? nullptr : engine::FindSprite(spriteName);
    image->color = color;
    // A plain rectangle has no picture whose proportions could be kept, so without a sprite the
    // flag is dropped.
    image->preserveAspect = preserveAspect && image->sprite;
    return image;
}

engine::Text* Label(engine::SceneObject* parent, const std::string& name, const std::string& text,
                    float fontSize, engine::Color color, engine::Vec2 position, engine::Vec2 size, bool bold,
                    engine::TextAlignH alignH) {
    // Anchored to the parent's centre, so position {0, 0} centres the label.
    engine::SceneObject* obj = Element(name, parent, {0.5f, 0.5f}, position, size);
    auto* t = obj->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->bold = bold;
    t->alignH = alignH;
    // Keeps the text from catching presses meant for the button or panel it lies on.
    t->raycastTarget = false;
    return t;
}

engine::Button* PictureButton(engine::SceneObject* parent, const std::string& name,
                              const std::string& spriteName, engine::Vec2 anchor, engine::Vec2 position,
                              engine::Vec2 size, const std::string& sound) {
    engine::SceneObject* obj = Element(name, parent, anchor, position, size);
    Image(obj, spriteName);
    auto* button = obj->AddComponent<engine::Button>();
    // Must sit on the same object as the Button, where the controller looks to stay silent while
    // presses are not taken.
    obj->AddComponent<PointerDownSoundController>()->buttonSpecificSound = sound;
    return button;
}

void RegisterUiBinders() {
    // Makes repeated calls harmless, so every builder of an overlay can call this without
    // registering the names twice.
    static bool registered = false;
    if (registered) return;
    registered = true;
    // The component is looked up on each write; an object without a UiElement is skipped silently.
    engine::PropertyBinders::Register("ui.anchoredPosition.x", {[](engine::SceneObject& o, float v) {
                                          if (auto* e = o.GetComponent<engine::UiElement>())
                                              e->anchoredPosition.x = v;
                                      }});
    engine::PropertyBinders::Register("ui.anchoredPosition.y", {[](engine::SceneObject& o, float v) {
                                          if (auto* e = o.GetComponent<engine::UiElement>())
                                              e->anchoredPosition.y = v;
                                      }});
    // Only alpha is written, so a fade keeps the red, green and blue given to the graphic.
    engine::PropertyBinders::Register("graphic.alpha", {[](engine::SceneObject& o, float v) {
                                          if (auto* g = o.GetComponent<engine::Graphic>()) g->color.a = v;
                                      }});
}

}  // namespace overlay
