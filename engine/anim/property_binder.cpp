/*
 * Maps property names to functions that write one float into a scene object. The table is filled
 * with the built-in properties on first use; Register then adds to it or replaces entries, and
 * Find looks them up.
 */
#include "engine/anim/property_binder.h"

#include <unordered_map>

#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

namespace {

// Together with std::equal_to<>, is_transparent lets find take a string_view without building a
// std::string for each lookup.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

using BinderMap = std::unordered_map<std::string, PropertyBinder, StringHash, std::equal_to<>>;

template <typename Fn>
PropertyBinder Binder(Fn fn, bool stepped = false) {
    return PropertyBinder{std::function<void(SceneObject&, float)>(fn), stepped};
}

template <typename Fn>
PropertyBinder ColorBinder(Fn channel) {
    // The renderer is looked up on every write, so it may be added or removed later; without one
    // the value is dropped.
    return Binder([channel](SceneObject& o, float v) {
        if (auto* r = o.GetComponent<SpriteRenderer>()) channel(r->color) = v;
    });
}

BinderMap MakeBuiltIns() {
    BinderMap m;
    // Reads the whole vector and changes one axis, so separate tracks for x, y and z do not
    // overwrite each other.
    m["position.x"] = Binder([](SceneObject& o, float v) {
        Vec3 p = o.transform.LocalPosition();
        p.x = v;
        o.transform.SetLocalPosition(p);
    });
    m["position.y"] = Binder([](SceneObject& o, float v) {
        Vec3 p = o.transform.LocalPosition();
        p.y = v;
        o.transform.SetLocalPosition(p);
    });
    m["position.z"] = Binder([](SceneObject& o, float v) {
        Vec3 p = o.transform.LocalPosition();
        p.z = v;
        o.transform.SetLocalPosition(p);
    });
    m["scale.x"] = Binder([](SceneObject& o, float v) {
        Vec3 s = o.transform.LocalScale();
        s.x = v;
        o.transform.SetLocalScale(s);
    });
    m["scale.y"] = Binder([](SceneObject& o, float v) {
        Vec3 s = o.transform.LocalScale();
        s.y = v;
        o.transform.SetLocalScale(s);
    });
    m["rotation"] = Binder([](SceneObject& o, float v) { o.transform.SetLocalRotation(v); });
    m["color.r"] = ColorBinder([](Color& c) -> float& { return c.r; });
    m["color.g"] = ColorBinder([](Color& c) -> float& { return c.g; });
    m["color.b"] = ColorBinder([](Color& c) -> float& { return c.b; });
    m["color.a"] = ColorBinder([](Color& c) -> float& { return c.a; });
    // Marked as stepped because a blended value would cross 0.5 somewhere between two keys and
    // switch the object at the wrong time.
    m["active"] = Binder([](SceneObject& o, float v) { o.SetActive(v >= 0.5f); }, true);
    return m;
}

BinderMap& Registry() {
    // Built inside the function, so Register also works from another file's static initialiser.
    static BinderMap map = MakeBuiltIns();
    return map;
}

}  // namespace

void PropertyBinders::Register(const std::string& name, PropertyBinder binder) {
    Registry()[name] = std::move(binder);
}

const PropertyBinder* PropertyBinders::Find(std::string_view name) {
    auto& m = Registry();
    auto it = m.find(name);
    // The pointer stays valid when other names are added, since unordered_map does not move its
    // elements; registering the same name again changes the binder behind it.
    return it == m.end() ? nullptr : &it->second;
}

}  // namespace engine
