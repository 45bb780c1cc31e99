// Reads the skeleton file format (see docs/skeleton_format.md) into SkeletonData.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/skeletal/skeleton_data.h"

namespace engine {

namespace {

using nlohmann::json;

// A fault in the file; the message names where it is.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Being noreturn, it can end a function that returns a value without a return statement after it.
// The exception is caught in SkeletonData::Parse.
[[noreturn]] void Fail(const std::string& what) {
    throw FormatError(what);
}

// Only an absent key gives the fallback. An explicit null is not a number and fails, unlike in
// Text.
float Number(const json& obj, const char* key, float fallback) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_number()) Fail(std::string("\"") + key + "\" is not a number");
    return it->get<float>();
}

// Absent and null both count as "not given", so a file may write "parent": null for a root bone.
std::string Text(const json& obj, const char* key, const std::string& fallback = {}) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return fallback;
    if (!it->is_string()) Fail(std::string("\"") + key + "\" is not a string");
    return it->get<std::string>();
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb" or "#rrggbbaa" (the '#' may be left out).
Color ParseColor(const std::string& text) {
    std::string_view s = text;
    if (!s.empty() && s.front() == '#') s.remove_prefix(1);
    if (s.size() != 6 && s.size() != 8) Fail("bad colour \"" + text + "\"");
    // Alpha starts at 1 and stays so for six digits. "#ff8000" gives 255/255 = 1, 128/255 = about
    // 0.5, 0 and alpha 1.
    float v[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < s.size() / 2; ++i) {
        int hi = HexDigit(s[2 * i]), lo = HexDigit(s[2 * i + 1]);
        if (hi < 0 || lo < 0) Fail("bad colour \"" + text + "\"");
        v[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {v[0], v[1], v[2], v[3]};
}

Color ColorField(const json& obj, const char* key, Color fallback) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_string()) Fail(std::string("\"") + key + "\" is not a colour string");
    return ParseColor(it->get<std::string>());
}

// Reads a key's blend into the next one: linear when absent or null, otherwise a preset name or
// [x1, y1, x2, y2].
Curve ParseCurve(const json& key) {
    auto it = key.find("curve");
    if (it == key.end() || it->is_null()) return Curve::Linear();
    if (it->is_string()) {
        std::string s = it->get<std::string>();
        if (s == "linear") return Curve::Linear();
        if (s == "stepped") return Curve::Stepped();
        if (s == "ease") return Curve::Ease();
        if (s == "easeIn") return Curve::EaseIn();
        if (s == "easeOut") return Curve::EaseOut();
        Fail("unknown curve \"" + s + "\"");
    }
    if (it->is_array() && it->size() == 4) {
        const json& a = *it;
        for (const json& v : a)
            if (!v.is_number()) Fail("bezier curve values must be numbers");
        float x1 = a[0].get<float>(), x2 = a[2].get<float>();
        // Curve::Evaluate bisects on x and needs it to rise steadily, which holds for control x
        // within 0..1. The y values are left free, so a curve may overshoot its end values.
        if (x1 < 0 || x1 > 1 || x2 < 0 || x2 > 1) Fail("bezier curve x values must be within 0..1");
        return Curve::Bezier(x1, a[1].get<float>(), x2, a[3].get<float>());
    }
    Fail("a curve is a name or four numbers");
}

// Returns a reference, either into `obj` or to the caller's `empty`, so both must outlive its use.
// That is why callers keep the empty values in named locals. A key that is present with another
// type, null included, fails.
const json& Array(const json& obj, const char* key, const json& empty) {
    auto it = obj.find(key);
    if (it == obj.end()) return empty;
    if (!it->is_array()) Fail(std::string("\"") + key + "\" is not a list");
    return *it;
}

const json& Object(const json& obj, const char* key, const json& empty) {
    auto it = obj.find(key);
    if (it == obj.end()) return empty;
    if (!it->is_object()) Fail(std::string("\"") + key + "\" is not an object");
    return *it;
}

// Works on any key type with a `time`. Equal times pass, so two keys may share a moment: times 0,
// 0.5, 0.5 are accepted, while 0, 0.5, 0.4 fail.
template <typename Key>
void CheckOrder(const std::vector<Key>& keys, const std::string& where) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].time < 0) Fail(where + ": negative key time");
        if (i > 0 && keys[i].time < keys[i - 1].time) Fail(where + ": keys are not in time order");
    }
}

// One reader for three kinds of bone timeline. Rotation puts its angle in `x` and ignores
// defaultValue. Translation and scale fill both axes, with defaultValue for an axis left out: 0
// for no offset, 1 for no scaling. A scale key giving just "x": 2 thus becomes (2, 1).
std::vector<BoneKey> ParseBoneKeys(const json& list, bool rotate, float defaultValue,
                                   const std::string& where) {
    std::vector<BoneKey> keys;
    if (!list.is_array()) Fail(where + " is not a list");
    for (const json& k : list) {
        if (!k.is_object()) Fail(where + ": a key is not an object");
        BoneKey key;
        key.time = Number(k, "time", 0.0f);
        if (rotate) {
            key.x = Number(k, "angle", 0.0f);
        } else {
            key.x = Number(k, "x", defaultValue);
            key.y = Number(k, "y", defaultValue);
        }
        key.curve = ParseCurve(k);
        keys.push_back(key);
    }
    CheckOrder(keys, where);
    return keys;
}

// Fills a SkeletonData from the parsed JSON, turning names into indices, ids or pointers as it
// goes. It stops at the first fault by throwing, which leaves the data half filled; Parse then
// discards it.
class Reader {
  public:
    explicit Reader(SkeletonData& data) : data_(data) {}

    void Read(const json& root) {
        if (!root.is_object()) Fail("the file is not a JSON object");
        const json empty = json::object();
        const json emptyList = json::array();
        const json& head = Object(root, "skeleton", empty);
        // The present name is the fallback; Parse has set it from the file's own name.
        data_.name = Text(head, "name", data_.name);
        data_.unitsPerWorldUnit = Number(head, "unitsPerWorldUnit", 100.0f);
        data_.defaultMix = Number(head, "defaultMix", 0.0f);
        // The order matters, because each section looks names up in the ones before it: slots name
        // bones, skins name slots, animations name both, and mixes name animations.
        ReadBones(Array(root, "bones", emptyList));
        ReadSlots(Array(root, "slots", emptyList));
        ReadSkins(Object(root, "skins", empty));
        ReadAnimations(Object(root, "animations", empty));
        ReadMixes(Array(root, "mixes", emptyList));
    }

  private:
    // Finds bones read so far. ReadBones relies on this to reject a parent that is listed later.
    int BoneIndex(const std::string& name, const std::string& where) const {
        for (const BoneData& b : data_.bones)
            if (b.name == name) return b.index;
        Fail(where + ": unknown bone \"" + name + "\"");
    }

    int SlotIndex(const std::string& name, const std::string& where) const {
        for (const SlotData& s : data_.slots)
            if (s.name == name) return s.index;
        Fail(where + ": unknown slot \"" + name + "\"");
    }

    const Animation* AnimationNamed(const std::string& name, const std::string& where) const {
        for (const auto& a : data_.animations)
            if (a->name == name) return a.get();
        Fail(where + ": unknown animation \"" + name + "\"");
    }

    void ReadBones(const json& list) {
        if (list.empty()) Fail("a skeleton needs at least one bone");
        for (const json& b : list) {
            if (!b.is_object()) Fail("a bone is not an object");
            BoneData bone;
            bone.name = Text(b, "name");
            if (bone.name.empty()) Fail("a bone has no name");
            for (const BoneData& other : data_.bones)
                if (other.name == bone.name) Fail("two bones are named \"" + bone.name + "\"");
            // The index is the bone's position in the list; Skeleton builds its own bones in the
            // same order, so the index fits both.
            bone.index = static_cast<int>(data_.bones.size());
            std::string parent = Text(b, "parent");
            // The bone itself is not in the list yet, so naming itself or a later bone as parent
            // fails as unknown. This rules out cycles and lets UpdateWorldTransform work in one
            // pass. Without a parent the index stays -1.
            if (!parent.empty())
                bone.parent = BoneIndex(parent, "bone \"" + bone.name + "\" (parents come first)");
            bone.x = Number(b, "x", 0.0f);
            bone.y = Number(b, "y", 0.0f);
            bone.rotation = Number(b, "rotation", 0.0f);
            bone.scaleX = Number(b, "scaleX", 1.0f);
            bone.scaleY = Number(b, "scaleY", 1.0f);
            data_.bones.push_back(bone);
        }
    }

    void ReadSlots(const json& list) {
        for (const json& s : list) {
            if (!s.is_object()) Fail("a slot is not an object");
            SlotData slot;
            slot.name = Text(s, "name");
            if (slot.name.empty()) Fail("a slot has no name");
            for (const SlotData& other : data_.slots)
                if (other.name == slot.name) Fail("two slots are named \"" + slot.name + "\"");
            slot.index = static_cast<int>(data_.slots.size());
            // A missing "bone" reads as an empty name, which no bone has, so it fails here.
            slot.bone = BoneIndex(Text(s, "bone"), "slot \"" + slot.name + "\"");
            std::string attachment = Text(s, "attachment");
            // Interns the name without asking whether a skin holds it, as skins are read later. A
            // name that no skin resolves for this slot shows nothing.
            if (!attachment.empty()) slot.attachment = data_.AddAttachmentName(attachment);
            slot.color = ColorField(s, "color", Color::White());
            data_.slots.push_back(slot);
        }
    }

    // Reads skins as skin name, then slot name, then attachment name. JSON objects are iterated in
    // key order, not file order, so the skins after the default one are stored sorted by name.
    void ReadSkins(const json& skins) {
        for (auto it = skins.begin(); it != skins.end(); ++it) {
            const std::string& skinName = it.key();
            if (!it->is_object()) Fail("skin \"" + skinName + "\" is not an object");
            Skin* skin = nullptr;
            // The constructor has already made this skin as skins[0]; a second one would never be
            // reached through DefaultSkin.
            if (skinName == "default") {
                skin = data_.skins.front().get();
            } else {
                data_.skins.push_back(std::make_unique<Skin>(skinName));
                skin = data_.skins.back().get();
            }
            for (auto slotIt = it->begin(); slotIt != it->end(); ++slotIt) {
                std::string where = "skin \"" + skinName + "\", slot \"" + slotIt.key() + "\"";
                int slot = SlotIndex(slotIt.key(), where);
                if (!slotIt->is_object()) Fail(where + " is not an object");
                for (auto attIt = slotIt->begin(); attIt != slotIt->end(); ++attIt) {
                    if (!attIt->is_object())
                        Fail(where + ": attachment \"" + attIt.key() + "\" is not an object");
                    // The skins point at these elements. A deque does not move existing elements
                    // when it grows at the end, so the pointers stay valid; a vector's would not.
                    SpriteAttachment& a = data_.attachments.emplace_back();
                    const json& j = *attIt;
                    a.name = attIt.key();
                    // Without "sprite", the attachment's own name serves as the picture's name.
                    a.sprite = Text(j, "sprite", a.name);
                    a.x = Number(j, "x", 0.0f);
                    a.y = Number(j, "y", 0.0f);
                    a.rotation = Number(j, "rotation", 0.0f);
                    a.scaleX = Number(j, "scaleX", 1.0f);
                    a.scaleY = Number(j, "scaleY", 1.0f);
                    a.width = Number(j, "width", 100.0f);
                    a.height = Number(j, "height", 100.0f);
                    a.color = ColorField(j, "color", Color::White());
                    // Called once placement and size are all read, since it works from the
                    // finished fields.
                    a.UpdateGeometry();
                    // The name is interned, so attachments of the same name in different skins
                    // share one id. This is what lets a slot keep its id when the skin changes.
                    skin->SetAttachment(slot, data_.AddAttachmentName(a.name), &a);
                }
            }
        }
    }

    // Builds each animation completely before adding it to the data. Bone and slot names become
    // indices here, so playback needs no name look-ups for them.
    void ReadAnimations(const json& animations) {
        for (auto it = animations.begin(); it != animations.end(); ++it) {
            auto anim = std::make_unique<Animation>();
            anim->name = it.key();
            std::string where = "animation \"" + anim->name + "\"";
            if (!it->is_object()) Fail(where + " is not an object");
            const json empty = json::object();
            const json emptyList = json::array();
            const json& bones = Object(*it, "bones", empty);
            for (auto b = bones.begin(); b != bones.end(); ++b) {
                BoneTimeline tl;
                std::string w = where + ", bone \"" + b.key() + "\"";
                tl.bone = BoneIndex(b.key(), w);
                if (!b->is_object()) Fail(w + " is not an object");
                // A bone may have any mix of the three timelines; those left out stay empty. A
                // misspelt kind fails instead of being skipped quietly.
                for (auto kind = b->begin(); kind != b->end(); ++kind) {
                    const std::string& k = kind.key();
                    if (k == "rotate")
                        tl.rotate = ParseBoneKeys(*kind, true, 0.0f, w + " rotate");
                    else if (k == "translate")
                        tl.translate = ParseBoneKeys(*kind, false, 0.0f, w + " translate");
                    else if (k == "scale")
                        tl.scale = ParseBoneKeys(*kind, false, 1.0f, w + " scale");
                    else
                        Fail(w + ": unknown timeline \"" + k + "\"");
                }
                anim->bones.push_back(std::move(tl));
            }
            const json& slots = Object(*it, "slots", empty);
            for (auto s = slots.begin(); s != slots.end(); ++s) {
                SlotTimeline tl;
                std::string w = where + ", slot \"" + s.key() + "\"";
                tl.slot = SlotIndex(s.key(), w);
                if (!s->is_object()) Fail(w + " is not an object");
                for (const json& k : Array(*s, "color", emptyList)) {
                    if (!k.is_object()) Fail(w + ": a colour key is not an object");
                    tl.color.push_back(
                        {Number(k, "time", 0.0f), ColorField(k, "color", Color::White()), ParseCurve(k)});
                }
                for (const json& k : Array(*s, "attachment", emptyList)) {
                    if (!k.is_object()) Fail(w + ": an attachment key is not an object");
                    std::string name = Text(k, "name");
                    // A key with no name, or a null one, becomes -1, which empties the slot from
                    // that time on.
                    tl.attachment.push_back(
                        {Number(k, "time", 0.0f), name.empty() ? -1 : data_.AddAttachmentName(name)});
                }
                // The two known lists were fetched by name above, so other keys would go unnoticed
                // without this pass.
                for (auto kind = s->begin(); kind != s->end(); ++kind)
                    if (kind.key() != "color" && kind.key() != "attachment")
                        Fail(w + ": unknown timeline \"" + kind.key() + "\"");
                CheckOrder(tl.color, w + " color");
                CheckOrder(tl.attachment, w + " attachment");
                anim->slots.push_back(std::move(tl));
            }
            for (const json& e : Array(*it, "events", emptyList)) {
                if (!e.is_object()) Fail(where + ": an event is not an object");
                AnimationEvent ev;
                // An event without a time fires at 0. The three values are optional and default to
                // 0, 0 and an empty string.
                ev.time = Number(e, "time", 0.0f);
                ev.name = Text(e, "name");
                if (ev.name.empty()) Fail(where + ": an event has no name");
                ev.intValue = static_cast<int>(Number(e, "int", 0.0f));
                ev.floatValue = Number(e, "float", 0.0f);
                ev.stringValue = Text(e, "string");
                anim->events.push_back(std::move(ev));
            }
            CheckOrder(anim->events, where + " events");
            // Comes after the bone, slot and event keys are in place, so that it sees the full
            // animation.
            anim->ComputeDuration();
            data_.animations.push_back(std::move(anim));
        }
    }

    void ReadMixes(const json& list) {
        for (const json& m : list) {
            if (!m.is_object()) Fail("a mix is not an object");
            MixData mix;
            // Pointers to the animations are kept, not names. The list holds them by unique_ptr,
            // so they stay put when it grows.
            mix.from = AnimationNamed(Text(m, "from"), "mix");
            mix.to = AnimationNamed(Text(m, "to"), "mix");
            mix.duration = Number(m, "duration", 0.0f);
            // Repeated pairs are not rejected. GetMix takes the first match, so the earlier entry
            // counts.
            data_.mixes.push_back(mix);
        }
    }

    SkeletonData& data_;
};

// Accepts both kinds of slash and cuts at the last dot: "skeletons/hero.json" gives "hero" and
// "hero.v2.json" gives "hero.v2". With no dot the whole file name is kept.
std::string StemOf(std::string_view path) {
    std::size_t slash = path.find_last_of("/\\");
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    std::size_t dot = file.rfind('.');
    return std::string(dot == std::string_view::npos ? file : file.substr(0, dot));
}

}  // namespace

// Turns every std::exception raised below, whether a JSON syntax error or a FormatError, into one
// logged line and a null result, so callers need only test the pointer.
std::shared_ptr<SkeletonData> SkeletonData::Parse(std::string_view text, std::string_view sourceName) {
    auto data = std::make_shared<SkeletonData>();
    // Set before reading, so that it stands when the "skeleton" section gives no name.
    data->name = StemOf(sourceName);
    try {
        json root;
        std::string parseError;
        if (!ParseJsonText(text, root, &parseError)) throw std::runtime_error(parseError);
        Reader(*data).Read(root);
    } catch (const std::exception& e) {
        Log::Error("skeleton file \"" + std::string(sourceName) + "\": " + e.what());
        return nullptr;
    }
    return data;
}

std::shared_ptr<SkeletonData> SkeletonData::Load(const std::string& path) {
    // Binary mode hands the bytes to the parser without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("skeleton file \"" + path + "\" cannot be opened");
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The path doubles as the source name, so it appears in errors and supplies the fallback
    // skeleton name.
    return Parse(text.str(), path);
}

}  // namespace engine
