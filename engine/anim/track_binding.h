#pragma once

#include <vector>

#include "engine/anim/anim_clip.h"
#include "engine/anim/property_binder.h"
#include "engine/core/ref.h"

namespace engine {

class SceneObject;

// Property tracks resolved against a root object: each track's object and property binder are
// found once, then Apply writes the values at a time. Tracks whose object or property does not
// exist are skipped (with a warning when bound). Re-binding reuses the storage.
class TrackBinding {
  public:
    // False when a track's object or property was missing (reported when `report`).
    bool Bind(SceneObject& root, const std::vector<AnimTrack>& tracks, bool report = true);
    void Clear() { entries_.clear(); }
    // Room for this many tracks, so that binding up to that many later allocates nothing.
    void Reserve(std::size_t tracks) { entries_.reserve(tracks); }
    void Apply(float time) const;
    bool Empty() const { return entries_.empty(); }

  private:
    struct Entry {
        Ref<SceneObject> target;
        const PropertyBinder* binder = nullptr;
        const KeyCurve* curve = nullptr;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
