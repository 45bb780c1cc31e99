#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/ui/ui.h"

// Small makers for the overlay's interface objects (all sizes in interface units of the
// 1920 x 1080 reference canvas).
namespace overlay {

// An element anchored to one point of its parent.
engine::SceneObject* Element(const std::string& name, engine::SceneObject* parent, engine::Vec2 anchor,
                             engine::Vec2 position, engine::Vec2 size);
// An element covering its parent.
engine::SceneObject* Stretched(const std::string& name, engine::SceneObject* parent);
// A picture from the atlas (a plain rectangle in `color` when the name is empty or unknown).
engine::UiImage* Image(engine::SceneObject* obj, const std::string& spriteName,
                       engine::Color color = {1, 1, 1, 1}, bool preserveAspect = true);
engine::Text* Label(engine::SceneObject* parent, const std::string& name, const std::string& text,
                    float fontSize, engine::Color color, engine::Vec2 position, engine::Vec2 size,
                    bool bold = false, engine::TextAlignH alignH = engine::TextAlignH::Center);
// A picture button that clicks with `sound` (empty: "uiButtonClick") when a press starts.
engine::Button* PictureButton(engine::SceneObject* parent, const std::string& name,
                              const std::string& spriteName, engine::Vec2 anchor, engine::Vec2 position,
                              engine::Vec2 size, const std::string& sound = "");

// Animatable properties of interface objects, for animator clips and timelines:
//   "ui.anchoredPosition.x", "ui.anchoredPosition.y"  the object's UiElement
//   "graphic.alpha"                                     alpha of the object's own graphic
void RegisterUiBinders();

}  // namespace overlay
