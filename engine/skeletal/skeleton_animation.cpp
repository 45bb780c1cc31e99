/*
 * Ties skeletons to the scene: a frame module advances the registered components, and each
 * component poses, measures, draws and describes its own skeleton. Awake enters a component in the
 * module's list and OnDestroy takes it out. Advance updates the state first (listeners fire here),
 * then applies the pose, then recomputes world transforms, which Draw uses as they are. Components
 * naming the same file share its data through the module's cache but own their skeleton and state.
 */
#include "engine/skeletal/skeleton_animation.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/platform/file_io.h"
#include "engine/platform/platform.h"
#include "engine/render/sprites.h"
#include "engine/skeletal/skeleton_drawer.h"

namespace engine {
namespace {

// Advances every skeleton in the animation slot of the frame; loaded skeleton files are shared.
struct SkeletonModule : FrameModule {
    SkeletonModule() { Runtime::Current().AddModule(this, 1); }
    ~SkeletonModule() override {
        // Asks for null rather than assuming a runtime, as there may be none left at this point.
        if (Runtime* rt = Runtime::CurrentOrNull()) rt->RemoveModule(this);
    }
    void Tick(float dt) override {
        // Walks a copy, because a listener called from Advance may create or destroy skeletons and
        // so change `members`. One added during the loop is first advanced on the next tick.
        ticking.assign(members.begin(), members.end());
        for (SkeletonAnimation* s : ticking) {
            if (std::find(members.begin(), members.end(), s) == members.end()) continue;  // gone meanwhile
            if (s->IsActiveAndEnabled()) s->Advance(dt);
        }
    }
    std::vector<SkeletonAnimation*> members, ticking;
    std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> files;
};

SkeletonModule& Module() {
    return Runtime::Current().Service<SkeletonModule>();
}

}  // namespace

SkeletonAnimation::SkeletonAnimation() = default;
SkeletonAnimation::~SkeletonAnimation() = default;

bool SkeletonAnimation::SetSkeletonFile(const std::string& name) {
    SkeletonModule& m = Module();
    auto it = m.files.find(name);
    if (it == m.files.end()) {
        std::string path = JoinPath(JoinPath(Platform::Get().assetPath, "skeletons"), name + ".json");
        auto loaded = SkeletonData::Load(path);  // logs the file and the fault when it fails
        // A failed load is stored too, as null: later calls with this name return false without
        // reading the file or logging again.
        it = m.files.emplace(name, loaded).first;
    }
    if (!it->second) return false;
    SetSkeletonData(it->second);
    return true;
}

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    if (!data_) return;
    // Turns the hint round: 100 skeleton units per world unit gives 0.01. Zero or less leaves the
    // present scale and avoids a division by zero.
    if (data_->unitsPerWorldUnit > 0.0f) unitsPerSkeletonUnit = 1.0f / data_->unitsPerWorldUnit;
    // Both objects are replaced, so pointers got earlier from GetSkeleton or State, and listeners
    // added to the old state, do not carry over.
    skeleton_ = std::make_unique<Skeleton>(data_);
    state_ = std::make_unique<AnimationState>(data_);
    skeleton_->UpdateWorldTransform();
}

// Creates the skin on the first call for a name and returns the same one afterwards. The map holds
// it by unique_ptr, so its address survives rehashing and can be kept by Skeleton::SetSkin. Room
// is reserved at creation only, from the data set at that moment.
Skin& SkeletonAnimation::OwnedSkin(const std::string& name) {
    auto& slot = ownedSkins_[name];
    if (!slot) {
        slot = std::make_unique<Skin>(name);
        // Room for every attachment of every skin: outfits combined during play never grow it.
        if (data_) {
            std::size_t all = 0;
            for (const auto& skin : data_->skins) all += skin->Entries().size();
            slot->Reserve(all);
        }
    }
    return *slot;
}

void SkeletonAnimation::Awake() {
    Renderer::Awake();
    Module().members.push_back(this);
}

void SkeletonAnimation::OnDestroy() {
    std::erase(Module().members, this);
    Renderer::OnDestroy();
}

void SkeletonAnimation::Advance(float dt) {
    if (!skeleton_) return;
    state_->Update(dt * timeScale);
    if (!Alive() || !skeleton_) return;  // a listener may have destroyed us
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
}

// Skips the state's Update, so no track time passes.
void SkeletonAnimation::ApplyNow() {
    if (!skeleton_) return;
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
}

Rect SkeletonAnimation::SkeletonBounds() const {
    return skeleton_ ? skeleton_->Bounds() : Rect{};
}

Bounds SkeletonAnimation::GetBounds() const {
    Vec3 pos = GetTransform().Position();
    if (!skeleton_) return Bounds(pos, {});
    Rect r = skeleton_->Bounds();
    // The rightmost matrix acts first: skeleton units to local units, then local to world.
    Affine2D m =
        GetTransform().LocalToWorld() * Affine2D::TRS({}, 0, {unitsPerSkeletonUnit, unitsPerSkeletonUnit});
    Vec2 c0 = m.Apply({r.x, r.y});
    Bounds b(Vec3(c0.x, c0.y, pos.z), {});
    // All four corners are needed, since a rotated object turns the box and two opposite corners
    // would not span it. When nothing shows, the rectangle is all zeros and the result is a point
    // at the object's position.
    for (Vec2 c :
         {Vec2{r.x + r.width, r.y}, Vec2{r.x, r.y + r.height}, Vec2{r.x + r.width, r.y + r.height}}) {
        Vec2 w = m.Apply(c);
        b.Encapsulate({w.x, w.y, pos.z});
    }
    return b;
}

void SkeletonAnimation::Draw(DrawContext& ctx) const {
    if (!skeleton_) return;
    Affine2D m = ctx.worldToTarget * GetTransform().LocalToWorld() *
                 Affine2D::TRS({}, 0, {unitsPerSkeletonUnit, unitsPerSkeletonUnit});
    static const SpriteLookup library = [](std::string_view name) { return FindSprite(name); };
    DrawSkeleton(*skeleton_, m, tint, spriteLookup ? spriteLookup : library, *ctx.list, ctx.clip,
                 ctx.clipRect);
}

void SkeletonAnimation::Describe(nlohmann::json& f) const {
    f["sortingOrder"] = sortingOrder;
    // State and skeleton are created together, so this also covers the use of skeleton_ below.
    if (!state_) return;
    if (const TrackEntry* e = const_cast<AnimationState&>(*state_).GetCurrent(0)) {
        f["animation"] = e->AnimationName();
        f["loop"] = e->loop;
        f["trackTime"] = e->trackTime;
    } else {
        f["animation"] = nullptr;
    }
    const Skin* skin = skeleton_->GetSkin();
    f["skin"] = skin ? nlohmann::json(skin->Name()) : nlohmann::json(nullptr);
}

}  // namespace engine
