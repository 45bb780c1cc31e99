#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SpriteAttachment;

// A set of attachments keyed by slot and attachment name. The skeleton data owns its skins and
// all attachments; a skin made at run time (e.g. "combinedSkin") only points at the data's
// attachments, so it must not outlive the skeleton data it was filled from.
class Skin {
  public:
    struct Entry {
        int slot = -1;  // slot index in the skeleton data
        int name = -1;  // attachment name id in the skeleton data
        const SpriteAttachment* attachment = nullptr;
    };

    explicit Skin(std::string name = {}) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }

    // Puts an attachment under (slot, name), replacing one already there.
    void SetAttachment(int slot, int name, const SpriteAttachment* attachment);
    // The attachment under (slot, name), or null.
    const SpriteAttachment* GetAttachment(int slot, int name) const;

    // Copies every attachment of the other skin into this one (the other's win on a clash).
    void AddSkin(const Skin& other);
    void AddSkin(const Skin* other);  // null is ignored
    void Clear() { entries_.clear(); }
    // Room for this many attachments, so that combining skins up to that size allocates nothing.
    void Reserve(std::size_t attachments) { entries_.reserve(attachments); }

    bool Empty() const { return entries_.empty(); }
    const std::vector<Entry>& Entries() const { return entries_; }

  private:
    std::string name_;
    std::vector<Entry> entries_;
};

}  // namespace engine
