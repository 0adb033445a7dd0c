/*
 * Checks which notifications a component gets, in what order and when, as objects are created,
 * switched on and off, destroyed and unloaded. Probe components append labelled lines to one
 * static journal; a test clears it, performs a step or runs a frame, and compares the whole list.
 * Creation and activation notify inside the call, while Start waits for a frame and Destroy for
 * the end of one. Later tests change the set of objects from within callbacks, or throw from them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/testing/TestRuntime.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::testing::TestRuntime;

std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

/// Records every notification it receives, tagged with its label.
class Probe : public Component {
public:
    // Awake and OnEnable may run inside AddComponent, before a caller can set the label; such
    // entries carry this default.
    std::string label = "probe";

protected:
    void Awake() override { Journal().push_back(label + ".Awake"); }
    void OnEnable() override { Journal().push_back(label + ".OnEnable"); }
    void Start() override { Journal().push_back(label + ".Start"); }
    void FixedUpdate() override { Journal().push_back(label + ".FixedUpdate"); }
    void Update() override { Journal().push_back(label + ".Update"); }
    void LateUpdate() override { Journal().push_back(label + ".LateUpdate"); }
    void OnDisable() override { Journal().push_back(label + ".OnDisable"); }
    void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }
};

// On an active object at run time, Awake and OnEnable are already journaled as "probe." when the
// label is set. Under an inactive parent or during a scene build they come later and carry the
// given label.
Probe& AddProbe(GameObject& o, const std::string& label) {
    auto& p = *o.AddComponent<Probe>();
    p.label = label;
    return p;
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    TestRuntime rt;
};

TEST_F(LifecycleTest, RunsCreatedEnabledStartThenFrameCallbacksInOrder) {
    GameObject& o = rt.Create("a");
    o.AddComponent<Probe>();  // added at run time: Awake and OnEnable happen inside AddComponent
    EXPECT_EQ(Journal(), (std::vector<std::string>{"probe.Awake", "probe.OnEnable"}));
    Journal().clear();

    rt.frame(0.02);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"probe.Start", "probe.FixedUpdate",
                                                   "probe.Update", "probe.LateUpdate"}))
        << "first active, then the frame's physics step, then the frame";
    Journal().clear();

    rt.frame(0.02);
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"probe.FixedUpdate", "probe.Update", "probe.LateUpdate"}));
    Journal().clear();

    engine::Destroy(o);
    EXPECT_TRUE(Journal().empty()) << "Destroy waits for the end of the frame";
    // A frame of length 0 adds no game time, so no FixedUpdate appears. Update and LateUpdate
    // still run, since the object lives until the end of the frame.
    rt.frame(0.0);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"probe.Update", "probe.LateUpdate",
                                                   "probe.OnDisable", "probe.OnDestroy"}));
}

TEST_F(LifecycleTest, ObjectStartingInactiveIsCreatedWhenFirstActivated) {
    GameObject& parent = rt.Create("parent");
    // Switched off before the child exists, so the child is inactive in the hierarchy from the
    // start and its Awake is held back.
    parent.SetActive(false);
    GameObject& child = GameObject::Create("child", parent);
    AddProbe(child, "child");
    EXPECT_TRUE(Journal().empty());
    rt.frame();
    EXPECT_TRUE(Journal().empty()) << "an inactive object's components receive nothing";

    parent.SetActive(true);
    // Both arrive inside SetActive, without a frame. Start is absent because no frame has run
    // since the activation.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
    Journal().clear();
    parent.SetActive(false);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"child.OnDisable"}));
    // The child's own flag is untouched by its parent; only the combined state in the hierarchy
    // turns false.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
}

TEST_F(LifecycleTest, SceneBuildWiresEveryObjectBeforeAnyAwake) {
    engine::SceneEntry entry;
    entry.name = "Built";
    entry.build = [](engine::Scene&) {
        GameObject& a = GameObject::Create("a");
        auto& pa = AddProbe(a, "a");
        GameObject& b = GameObject::Create("b");
        AddProbe(b, "b");
        // Fields set after AddComponent are in place by the time Awake runs.
        pa.label = "a2";
        EXPECT_TRUE(Journal().empty());
    };
    // Runs the build function and then the held-back notifications within this call. Each object
    // gets Awake and OnEnable as a pair before the next object's turn, in order of creation.
    rt.runtime().LoadSceneNow(entry);
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"a2.Awake", "a2.OnEnable", "b.Awake", "b.OnEnable"}));
}

TEST_F(LifecycleTest, DisablingAComponentStopsItsCallbacksButNotItsObject) {
    GameObject& o = rt.Create("a");
    auto& p = AddProbe(o, "p");
    rt.frame();
    Journal().clear();
    p.SetEnabled(false);
    rt.frame();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p.OnDisable"}));
    EXPECT_TRUE(o.activeInHierarchy());
    Journal().clear();
    p.SetEnabled(true);
    rt.frame(0.0);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"p.OnEnable", "p.Update", "p.LateUpdate"}))
        << "Start runs only once";
}

TEST_F(LifecycleTest, DestroyImmediateRunsCallbacksInsideTheCallAndEmptiesRefs) {
    GameObject& parent = rt.Create("parent");
    GameObject& child = GameObject::Create("child", parent);
    AddProbe(parent, "parent");
    auto& cp = AddProbe(child, "child");
    engine::Ref<Probe> ref(cp);
    engine::Ref<GameObject> childRef(child);
    Journal().clear();
    engine::DestroyImmediate(parent);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef) << "a parent takes its children with it";
    // OnDisable goes through the whole tree, parent first, before the first OnDestroy. No frame
    // ran, so neither component ever had Start, yet both still get these two.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"parent.OnDisable", "child.OnDisable",
                                                   "parent.OnDestroy", "child.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("child"), nullptr);
}

/// Destroys another object from its Update: the list being walked changes under it.
class Destroyer : public Component {
public:
    engine::Ref<GameObject> victim;
    bool immediate = true;

protected:
    void Update() override {
        // The Ref reads empty once its object is destroyed, so later Updates skip this block
        // instead of dereferencing it.
        if (victim) {
            if (immediate) {
                engine::DestroyImmediate(*victim);
            } else {
                engine::Destroy(*victim);
            }
        }
        // Runs in every Update, so the set of objects also grows during the walk. The label is set
        // after AddComponent, so it shows only in notifications that come later.
        GameObject::Create("spawned-in-update").AddComponent<Probe>()->label = "spawned";
    }
};

TEST_F(LifecycleTest, ChangingObjectsDuringTheFrameWalkIsSafe) {
    GameObject& a = rt.Create("a");
    GameObject& b = rt.Create("b");
    AddProbe(b, "b");
    a.AddComponent<Destroyer>()->victim = engine::Ref<GameObject>(b);
    rt.frame();
    // b may or may not have updated before a destroyed it; it must never update afterwards.
    Journal().clear();
    rt.frame();
    // Searching backwards from position 0 can match only at the start of the line, so this tests
    // for the prefix "b." and ignores it elsewhere.
    for (const auto& line : Journal()) EXPECT_NE(line.rfind("b.", 0), 0u) << line;
    EXPECT_EQ(GameObject::Find("b"), nullptr);
}

TEST_F(LifecycleTest, FailingCallbackIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    // Must exist before the frames run, so that it captures the message logged for the exception.
    engine::LogCapture log;
    rt.Create("t").AddComponent<Thrower>();
    AddProbe(rt.Create("p"), "p");
    rt.frame();
    rt.frame();
    EXPECT_TRUE(log.Contains("boom"));
    // One p.Update for each of the two frames: the exception thrown by the other component costs
    // this one neither of them.
    EXPECT_GE(std::count(Journal().begin(), Journal().end(), "p.Update"), 2);
}

TEST_F(LifecycleTest, ApplicationNotificationsReachEnabledComponents) {
    struct AppProbe : Component {
        std::vector<std::string> seen;
        void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
        void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
        void OnApplicationQuit() override { seen.push_back("quit"); }
    };
    auto& probe = *rt.Create("app").AddComponent<AppProbe>();
    rt.runtime().SendPause(true);
    rt.runtime().SendFocus(false);
    rt.runtime().Quit();
    // The second Quit must not notify again; "quit" is expected once in the list.
    rt.runtime().Quit();
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"pause", "blur", "quit"}));
    EXPECT_FALSE(rt.runtime().IsRunning());
}

}  // namespace

namespace {

/// Takes another root object with it when it goes, as a spawner takes its particle holder.
struct Owner : engine::Component {
    engine::Ref<GameObject> other;
    void OnDestroy() override {
        // The other object may already be gone when this runs, for instance if the unload reached
        // it first; the Ref is then empty and there is nothing to destroy.
        if (other) engine::DestroyImmediate(*other);
    }
};

TEST(LifecycleUnloadTest, OnDestroyThatDestroysAnotherRootDuringUnloadIsSafe) {
    TestRuntime rt;
    GameObject& a = rt.Create("a");
    GameObject& b = rt.Create("b");
    GameObject& c = rt.Create("c");
    a.AddComponent<Owner>()->other = engine::Ref<GameObject>(b);
    b.AddComponent<Owner>()->other = engine::Ref<GameObject>(c);
    // Creating a new scene unloads the current one. If that starts with a, its OnDestroy destroys
    // b, whose OnDestroy destroys c, all nested inside the walk over the roots.
    rt.runtime().CreateScene("Next");
    EXPECT_EQ(GameObject::Find("b"), nullptr);
    EXPECT_EQ(GameObject::Find("c"), nullptr);
}

}  // namespace

namespace {

struct DataOnly : Probe {
    // Set in the constructor, the label is in place before Awake, so even the first entries read
    // "data.". AddProbe would be too late for that.
    DataOnly() {
        label = "data";
        SkipFrameCallbacks();
    }
};

TEST(LifecycleFrameCallbacksTest, ComponentThatSkipsFrameCallbacksStillStartsAndEnables) {
    TestRuntime rt;
    // This test does not use the fixture whose SetUp clears the journal, so it clears it here.
    Journal().clear();
    GameObject& o = rt.Create("d");
    o.AddComponent<DataOnly>();
    // Time for five fixed steps passes, yet only Start is added to the journal: no FixedUpdate,
    // Update or LateUpdate.
    rt.advance(0.1);
    o.SetActive(false);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"data.Awake", "data.OnEnable", "data.Start",
                                                   "data.OnDisable"}));
}

}  // namespace
