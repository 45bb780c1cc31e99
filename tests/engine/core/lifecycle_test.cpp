/*
 * Probe components write their lifecycle calls into a log, and the tests compare that log with the
 * exact order expected from scene loads, activation, destruction and instantiation. The usual
 * pattern is to build objects in a registered scene callback, load the scene, run frames, and call
 * Take() between steps so that an expectation sees only what happened since the last one. The
 * final test leaves the log aside and checks transform arithmetic through a parent chain.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/camera.h"

using namespace engine;

namespace {

// Points at the running fixture's log. It is global because AddComponent<Probe>() is called
// without arguments, so a probe has no other way to reach the fixture.
std::vector<std::string>* gLog = nullptr;

// Records every lifecycle call as "<object>.<Call>".
class Probe : public Component {
  public:
    // Hooks run after their call has been noted, so whatever a hook sets off appears later in the
    // log than the call itself.
    std::function<void(Probe&)> onAwake, onEnable, onStart;

  protected:
    void Awake() override {
        Note("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override {
        Note("OnEnable");
        if (onEnable) onEnable(*this);
    }
    void Start() override {
        Note("Start");
        if (onStart) onStart(*this);
    }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    void Note(const char* what) {
        if (gLog) gLog->push_back(Object().Name() + "." + what);
    }
};

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { gLog = &log; }
    // The fixture destroys log before rt, as members go in reverse order. With the pointer cleared
    // here, a probe called during the runtime's destruction writes nothing instead of touching a
    // dead vector.
    void TearDown() override { gLog = nullptr; }
    void Frame() { rt.Frame(1.0 / 60, InputFrame{}); }
    // Hands over the calls so far and leaves the log empty for the next step.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    Runtime rt;
    std::vector<std::string> log;
};

using Calls = std::vector<std::string>;

}  // namespace

// Awake and OnEnable run as a pair per component, in creation order, inside the load. Start waits
// for the next frame, where all three Starts come before the first Update.
TEST_F(LifecycleTest, SceneLoadRunsEveryAwakeBeforeAnyStart) {
    rt.RegisterScene("S", [this](Scene&) {
        rt.CreateObject("A")->AddComponent<Probe>();
        SceneObject* b = rt.CreateObject("B");
        b->AddComponent<Probe>();
        rt.CreateObject("C", b)->AddComponent<Probe>();
    });
    rt.LoadSceneNow("S");
    EXPECT_EQ(Take(), (Calls{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "C.Awake", "C.OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (Calls{"A.Start", "B.Start", "C.Start", "A.Update", "B.Update", "C.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivationEvenWhenDisabled) {
    SceneObject* o = nullptr;
    Probe* p = nullptr;
    rt.RegisterScene("S", [&](Scene&) {
        o = rt.CreateObject("O");
        p = o->AddComponent<Probe>();
        p->SetEnabled(false);
        // Switched off while the scene is still being built, which is early enough that the load
        // skips Awake for this object.
        o->SetActive(false);
    });
    rt.LoadSceneNow("S");
    Frame();
    EXPECT_TRUE(Take().empty());
    o->SetActive(true);  // disabled component: Awake only
    EXPECT_EQ(Take(), (Calls{"O.Awake"}));
    p->SetEnabled(true);  // OnEnable inside the call; Start before the next Update
    EXPECT_EQ(Take(), (Calls{"O.OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (Calls{"O.Start", "O.Update"}));
    o->SetActive(false);
    EXPECT_EQ(Take(), (Calls{"O.OnDisable"}));
    Frame();
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, SingleLoadDestroysTheOldSceneBeforeTheNewSceneAwakes) {
    Ref<Probe> old;
    rt.RegisterScene("Old", [&](Scene&) { old = rt.CreateObject("Old")->AddComponent<Probe>(); });
    rt.RegisterScene("New", [&](Scene&) {
        // The hook is set while the scene is being built, before the load runs Awake, so it is in
        // place in time.
        rt.CreateObject("New")->AddComponent<Probe>()->onAwake = [&](Probe&) {
            EXPECT_FALSE(old) << "the replaced scene must be absent before the new Awake";
        };
    });
    rt.LoadSceneNow("Old");
    Frame();
    Take();
    // The request only queues the load: the old scene lives on until the next Frame(), which swaps
    // the scenes and then runs the new one's Start and Update in the same frame.
    auto op = rt.LoadSceneAsync("New", LoadSceneMode::Single);
    EXPECT_FALSE(op->isDone);
    EXPECT_TRUE(old);
    Frame();
    EXPECT_TRUE(op->isDone);
    Calls calls = Take();
    Calls expected{"Old.OnDisable", "Old.OnDestroy", "New.Awake", "New.OnEnable", "New.Start", "New.Update"};
    EXPECT_EQ(calls, expected);
    ASSERT_EQ(rt.Scenes().size(), 1u);
    EXPECT_EQ(rt.Scenes()[0]->Name(), "New");
}

TEST_F(LifecycleTest, KeptAliveObjectsSurviveSingleLoads) {
    Ref<Probe> kept;
    rt.RegisterScene("A", [&](Scene&) {
        SceneObject* o = rt.CreateObject("Kept");
        kept = o->AddComponent<Probe>();
        // Called from inside Awake, this moves the object out of scene A into the one named
        // "DontDestroy", so the single load of B removes A without it.
        kept->onAwake = [&](Probe& p) { rt.DontDestroyOnLoad(&p.Object()); };
    });
    rt.RegisterScene("B", [&](Scene&) { rt.CreateObject("Other"); });
    rt.LoadSceneNow("A");
    rt.LoadSceneAsync("B", LoadSceneMode::Single);
    Frame();
    Frame();
    EXPECT_TRUE(kept);
    EXPECT_TRUE(rt.FindScene("DontDestroy"));
    EXPECT_TRUE(rt.FindScene("B"));
    EXPECT_FALSE(rt.FindScene("A"));
}

// The name is looked up when the request is made, so the operation is already done and failed
// without a frame having run.
TEST_F(LifecycleTest, UnknownSceneFailsAtOnce) {
    auto op = rt.LoadSceneAsync("Nowhere", LoadSceneMode::Single);
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->failed);
    EXPECT_FALSE(rt.LoadSceneNow("Nowhere"));
}

TEST_F(LifecycleTest, DestroyMarksDeadAtOnceAndLeavesTheChildListAtOnce) {
    SceneObject* parent = nullptr;
    rt.RegisterScene("S", [&](Scene&) {
        parent = rt.CreateObject("P");
        rt.CreateObject("C0", parent)->AddComponent<Probe>();
        rt.CreateObject("C1", parent);
    });
    rt.LoadSceneNow("S");
    Frame();
    Take();
    // Child indices close up on removal: once C0 is destroyed, C1 moves from index 1 to index 0.
    // The Ref turns false in the same call, while the raw pointer c0 gives no such sign.
    SceneObject* c0 = parent->Child(0);
    Ref<SceneObject> ref(c0);
    rt.Destroy(c0);
    EXPECT_FALSE(ref);
    EXPECT_EQ(parent->ChildCount(), 1);
    EXPECT_EQ(parent->Child(0)->Name(), "C1");
    EXPECT_EQ(Take(), (Calls{"C0.OnDisable", "C0.OnDestroy"}));
    Frame();
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, DuplicateDestroyedInItsOwnAwakeGetsNoLaterCalls) {
    rt.RegisterScene("S", [&](Scene&) {
        // The probe destroys its own object while its Awake is still running, so the runtime has
        // to notice the death before it goes on to OnEnable.
        rt.CreateObject("Dup")->AddComponent<Probe>()->onAwake = [&](Probe& p) { rt.Destroy(&p.Object()); };
    });
    rt.LoadSceneNow("S");
    Frame();
    // OnEnable never ran, so there is no OnDisable either.
    EXPECT_EQ(Take(), (Calls{"Dup.Awake", "Dup.OnDestroy"}));
}

TEST_F(LifecycleTest, InstantiateRunsAwakeAndOnEnableBeforeReturning) {
    rt.RegisterScene("S", [](Scene&) {});
    rt.LoadSceneNow("S");
    Prefab prefab = [&] {
        SceneObject* root = rt.CreateObject("Copy");
        rt.CreateObject("Inner", root)->AddComponent<Probe>();
        return root;
    };
    SceneObject* parent = rt.CreateObject("Parent");
    parent->transform.SetLocalPosition({5, 0, 0});
    SceneObject* copy = rt.Instantiate(prefab, parent);
    // The root "Copy" carries no probe, so only the inner object shows up in the log.
    EXPECT_EQ(Take(), (Calls{"Inner.Awake", "Inner.OnEnable"}));
    EXPECT_EQ(copy->Parent(), parent);
    // The copy keeps its local position of 0 under the new parent, so its world x is the parent's
    // 5.
    EXPECT_FLOAT_EQ(copy->transform.Position().x, 5.0f);
    EXPECT_EQ(parent->Child(0), copy);
}

TEST_F(LifecycleTest, ComponentTextFormAndLookUp) {
    rt.RegisterScene("S", [](Scene&) {});
    rt.LoadSceneNow("S");
    SceneObject* o = rt.CreateObject("Holder");
    Probe* p = o->AddComponent<Probe>();
    // The text is the object's name followed by the bare class name, without the namespace Probe
    // sits in.
    EXPECT_EQ(p->ToString(), "Holder (Probe)");
    EXPECT_EQ(o->GetComponent<Probe>(), p);
    EXPECT_EQ(o->GetComponent<Camera>(), nullptr);
}

TEST(Transform, ParentChainRotationScaleAndMirror) {
    Runtime rt;
    rt.RegisterScene("S", [](Scene&) {});
    rt.LoadSceneNow("S");
    SceneObject* parent = rt.CreateObject("P");
    parent->transform.SetLocalPosition({10, 0, 1});
    parent->transform.SetLocalRotation(90);
    parent->transform.SetLocalScale({2, -1, 1});
    SceneObject* child = rt.CreateObject("C", parent);
    child->transform.SetLocalPosition({1, 1, -3});
    Vec3 w = child->transform.Position();
    // scale (2, -1) gives (2, -1); rotated 90 degrees gives (1, 2); then moved by (10, 0).
    EXPECT_NEAR(w.x, 11.0f, 1e-5);
    // The mirrored y scale is applied before the rotation; in the other order (1, 1) would turn to
    // (-1, 1) and scale to (-2, -1), ending at (8, -1).
    EXPECT_NEAR(w.y, 2.0f, 1e-5);
    // Depth takes no part in the rotation: 1 from the parent plus 1 * -3 from the child.
    EXPECT_NEAR(w.z, -2.0f, 1e-5);
    // A world position has to be turned back into a local one through the parent's move, rotation
    // and mirrored scale, so reading it again tests that inverse.
    child->transform.SetPosition({0, 0, 0});
    EXPECT_NEAR(child->transform.Position().x, 0.0f, 1e-5);
    EXPECT_NEAR(child->transform.Position().y, 0.0f, 1e-5);
    // Reparenting keeps the world placement by default.
    child->transform.SetPosition({3, 4, 0});
    child->SetParent(nullptr);
    EXPECT_NEAR(child->transform.LocalPosition().x, 3.0f, 1e-5);
    EXPECT_NEAR(child->transform.LocalPosition().y, 4.0f, 1e-5);
    // The child had no rotation of its own; the 90 degrees it showed under the parent become its
    // local value once the parent is gone.
    EXPECT_NEAR(child->transform.Rotation(), 90.0f, 1e-4);
}
