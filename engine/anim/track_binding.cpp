/*
 * Resolves each track's path and property once, then writes curve values to the objects found. The
 * entries point at the curves inside the caller's tracks, so those must stay in place for as long
 * as the binding is applied.
 */
#include "engine/anim/track_binding.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine {

bool TrackBinding::Bind(SceneObject& root, const std::vector<AnimTrack>& tracks, bool report) {
    entries_.clear();
    entries_.reserve(tracks.size());
    bool complete = true;
    for (const AnimTrack& t : tracks) {
        SceneObject* target = root.FindDescendant(t.path);
        if (!target) {
            if (report)
                Log::Warning("Animation of '" + root.Name() + "': no object at path '" + t.path + "'");
            // The remaining tracks are still bound; false tells the caller that the set is
            // partial.
            complete = false;
            continue;
        }
        const PropertyBinder* binder = PropertyBinders::Find(t.property);
        if (!binder || !binder->set) {
            if (report)
                Log::Warning("Animation of '" + root.Name() + "': unknown property '" + t.property + "'");
            complete = false;
            continue;
        }
        entries_.push_back({Ref<SceneObject>(target), binder, &t.curve});
    }
    return complete;
}

void TrackBinding::Apply(float time) const {
    for (const Entry& e : entries_) {
        SceneObject* o = e.target.Get();
        // An empty curve writes nothing, so the property keeps its current value.
        if (!o || e.curve->Empty()) continue;
        float v = e.binder->stepped ? e.curve->EvaluateAs(time, CurveMode::Step) : e.curve->Evaluate(time);
        e.binder->set(*o, v);
    }
}

}  // namespace engine
