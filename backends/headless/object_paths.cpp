/*
 * Gives live objects a text path and finds them again by it. Both public functions use the same
 * depth-first walk, so a path seen in a dump resolves to the same object as long as the scene has
 * not changed.
 */
#include "backends/headless/object_paths.h"

#include <map>

namespace headless {
namespace {

template <typename List>
void Walk(const List& list, const std::string& prefix,
          const std::function<void(engine::SceneObject&, const std::string&)>& fn) {
    // Counting comes first because an index is added only to names that occur more than once: live
    // siblings A, B, A become "A[0]", "B", "A[1]".
    std::map<std::string, int> counts, seen;
    for (auto& o : list)
        if (o->Alive()) ++counts[o->Name()];
    for (auto& o : list) {
        if (!o->Alive()) continue;
        std::string name = o->Name();
        if (counts[name] > 1) {
            name.push_back('[');
            // The counter is keyed by the plain name, since `name` already ends in '[' here.
            name.append(std::to_string(seen[o->Name()]++));
            name.push_back(']');
        }
        std::string path = prefix;
        path.push_back('/');
        path.append(name);
        fn(*o, path);
        Walk(o->Children(), path, fn);
    }
}

}  // namespace

void ForEachObject(engine::Runtime& rt,
                   const std::function<void(engine::SceneObject&, const std::string&)>& fn) {
    for (auto& s : rt.Scenes()) Walk(s->Roots(), s->Name(), fn);
}

engine::SceneObject* FindByPath(engine::Runtime& rt, const std::string& path) {
    engine::SceneObject* found = nullptr;
    ForEachObject(rt, [&](engine::SceneObject& o, const std::string& p) {
        // The first match in walk order wins; later ones are ignored, though the walk still runs
        // to its end.
        if (!found && p == path) found = &o;
    });
    return found;
}

}  // namespace headless
