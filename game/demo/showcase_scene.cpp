/*
 * Builds a scene by hand that exercises sprites, tweens, particles, audio, a skeleton and the UI
 * together. Build creates the objects and hands the particle emitter, cat and sound to one
 * controller, which the button calls on each click. The bouncing balloon runs apart from this,
 * driven by its own tweens. Links that outlive Build are held as Ref and tested before use.
 */
#include "game/demo/showcase_scene.h"

#include <nlohmann/json.hpp>
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"

#include "engine/core/object.h"
#include "engine/particles/particle_emitter.h"
#include "engine/platform/file_io.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/sprites.h"
#include "engine/skeletal/skeleton_animation.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"

namespace game::demo {
namespace {

using namespace engine;

// Bounces its object up and down for ever with a sine ease.
class Bouncer : public Component {
  protected:
    void Start() override { Up(); }

  private:
    // Up and Down start each other from their completion callbacks, which keeps the bounce going.
    // Up passes its starting height on, and Down returns to exactly that value, so the balloon
    // does not drift.
    void Up() {
        // The callback runs later, so it carries a Ref and tests it in case the component is gone
        // by then.
        Ref<Bouncer> self(this);
        float y = GetTransform().LocalPosition().y;
        Tween::MoveLocalY(&Object(), y + 1.0f, 0.6f).SetEase(Ease::InOutSine).OnComplete([self, y] {
            if (self) self->Down(y);
        });
    }
    void Down(float y) {
        Ref<Bouncer> self(this);
        Tween::MoveLocalY(&Object(), y, 0.6f).SetEase(Ease::InOutSine).OnComplete([self] {
            if (self) self->Up();
        });
    }
};

// The showcase's button: a click sound and a star burst.
class ShowcaseController : public Component {
  public:
    Ref<ParticleEmitter> stars;
    Ref<AudioSource> click;
    Ref<SkeletonAnimation> cat;
    int clicks = 0;

    // Each part is tested by itself, so a missing sound or emitter does not stop the others.
    void Clicked() {
        ++clicks;
        if (click) click->Play();
        if (stars) stars->Play();
        if (cat && cat->State()) {
            // Both calls use track 0: "pop" plays once and the looping "idle" is queued to follow
            // it, so the cat does not stay in its last pose.
            cat->State()->SetAnimation(0, "pop", false);
            cat->State()->AddAnimation(0, "idle", true, 0);
        }
    }
    void Describe(nlohmann::json& f) const override { f["clicks"] = clicks; }

  protected:
    // Reads the cat link, which must therefore be set before the component starts; Build does so
    // right after adding it.
    void Start() override {
        if (cat && cat->State()) {
            cat->State()->SetAnimation(0, "wave", false);
            cat->State()->AddAnimation(0, "idle", true, 0);
        }
    }
};

// Returns the new object so that the caller can add to it, as the balloon does with its Bouncer.
SceneObject* SpriteAt(const char* name, const char* sprite, Vec3 pos, float scale, int order) {
    SceneObject* o = Runtime::Current().CreateObject(name);
    o->transform.SetLocalPosition(pos);
    o->transform.SetLocalScale(scale);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = FindSprite(sprite);
    r->sortingOrder = order;
    return o;
}

void Build(Scene&) {
    Runtime& rt = Runtime::Current();
    SceneObject* cam = rt.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform.SetLocalPosition({0, 0, -10});
    cam->AddComponent<Camera>();

    // The order of -100 is below that of all the other sprites here, which keeps the backdrop
    // behind them.
    SpriteAt("Backdrop", "bg-meadow", {0, 0, 5}, 1.0f, -100);
    const char* friends[] = {"penguin", "giraffe", "honeybee", "snail", "cupcake"};
    // The friends stand at x = -8, -4, 0, 4 and 8. The loop's 5 must match the length of the name
    // list.
    for (int i = 0; i < 5; ++i) SpriteAt("Friend", friends[i], {-8.0f + 4.0f * i, 3.5f, 0}, 1.2f, 1);
    SpriteAt("Balloon", "balloon", {7, -1, 0}, 1.5f, 2)->AddComponent<Bouncer>();

    SceneObject* catObj = rt.CreateObject("Cat");
    catObj->transform.SetLocalPosition({-5, -3, 0});
    auto* cat = catObj->AddComponent<SkeletonAnimation>();
    cat->SetSkeletonFile("mascot_cat");
    cat->sortingOrder = 3;

    SceneObject* starsObj = rt.CreateObject("Stars");
    starsObj->transform.SetLocalPosition({2, -1, 0});
    auto* stars = starsObj->AddComponent<ParticleEmitter>();
    stars->sprite = FindSprite("fx-star");
    // With no start on awake, no looping and a steady rate of 0, the stars come only from the
    // burst, each time Play is called.
    stars->playOnAwake = false;
    stars->looping = false;
    stars->rateOverTime = 0;
    stars->startLifetime = FloatRange(0.6f, 1.1f);
    stars->startSpeed = FloatRange(2.0f, 6.0f);
    stars->startSize = FloatRange(0.3f, 0.7f);
    stars->gravity = {0, -6};
    stars->SetBursts({{0.0f, 12, 25}});
    stars->sortingOrder = 20;

    SceneObject* controllerObj = rt.CreateObject("Showcase");
    auto* controller = controllerObj->AddComponent<ShowcaseController>();
    controller->stars = stars;
    controller->cat = cat;
    auto* click = controllerObj->AddComponent<AudioSource>();
    // The clips have to be loaded before the lookup by name on the next line can find one.
    AudioSystem::Get().LoadClips(JoinPath(Platform::Get().assetPath, "audio"));
    click->SetClip(AudioSystem::Get().clips.Find("buttonClick"));
    controller->click = click;

    SceneObject* canvas = rt.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    rt.CreateObject("EventSystem")->AddComponent<EventSystem>();
    SceneObject* button = rt.CreateObject("Button", canvas);
    auto* e = button->AddComponent<UiElement>();
    // Anchor and pivot are both at the bottom middle, so the position is the gap to the canvas
    // edge: the plate reaches from 40 to 220 units above it.
    e->SetAnchor({0.5f, 0.0f});
    e->pivot = {0.5f, 0.0f};
    e->anchoredPosition = {0, 40};
    e->sizeDelta = {180, 180};
    button->AddComponent<UiImage>()->sprite = FindSprite("ui-button-plate");
    Ref<ShowcaseController> target(controller);
    button->AddComponent<Button>()->onClick.Add([target] {
        if (target) target->Clicked();
    });
    SceneObject* icon = rt.CreateObject("Icon", button);
    auto* ie = icon->AddComponent<UiElement>();
    ie->sizeDelta = {110, 110};
    icon->AddComponent<UiImage>()->sprite = FindSprite("star");
    // The icon lies over the plate, so it is taken out of hit testing to let presses reach the
    // button.
    icon->GetComponent<UiImage>()->raycastTarget = false;

    SceneObject* title = rt.CreateObject("Title", canvas);
    auto* te = title->AddComponent<UiElement>();
    // The same scheme from the top edge: with -30 and a height of 100, the title covers 30 to 130
    // units below it.
    te->SetAnchor({0.5f, 1.0f});
    te->pivot = {0.5f, 1.0f};
    te->anchoredPosition = {0, -30};
    te->sizeDelta = {1200, 100};
    auto* text = title->AddComponent<Text>();
    text->text = "Playmap showcase";
    text->fontSize = 72;
    text->bold = true;
}

}  // namespace

void RegisterShowcaseScene(Runtime& runtime) {
    runtime.RegisterScene("Showcase", Build);
}

}  // namespace game::demo
