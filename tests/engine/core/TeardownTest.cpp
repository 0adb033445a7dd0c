/*
 * Checks what happens to objects and components that are made or destroyed at awkward moments: in
 * OnDestroy, while a scene is unloaded, while the runtime ends, and in Awake. Probe writes each
 * lifecycle call to a shared journal and can run a hook from OnDestroy, which is where the late
 * objects are made. The tests clear the journal just before the step of interest, then filter it
 * by label to get the calls one probe received.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/TestRuntime.h"

// Objects and components created while an object or a scene is torn down. Run under the address
// sanitizer, these catch anything freed while it is still in the runtime's per-frame lists.
namespace {

using engine::Component;
using engine::GameObject;
using engine::testing::TestRuntime;

std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

class Probe : public Component {
public:
    // The label comes in through the constructor because Awake already writes it to the journal.
    explicit Probe(std::string name) : label(std::move(name)) {}
    std::string label;
    std::function<void(Probe&)> onDestroy;

protected:
    void Awake() override { Journal().push_back(label + ".Awake"); }
    void OnEnable() override { Journal().push_back(label + ".OnEnable"); }
    void Update() override { Journal().push_back(label + ".Update"); }
    void OnDisable() override { Journal().push_back(label + ".OnDisable"); }
    void OnDestroy() override {
        Journal().push_back(label + ".OnDestroy");
        // Runs after the probe's own entry, so whatever the hook creates is journalled later than
        // this OnDestroy.
        if (onDestroy) onDestroy(*this);
    }
};

Probe& AddProbe(GameObject& o, const std::string& label) {
    return *o.AddComponent<Probe>(label);
}

std::vector<std::string> Only(const std::string& label) {
    std::vector<std::string> out;
    for (const auto& line : Journal()) {
        // A find that is only allowed to match at position 0 is a prefix test. The dot belongs to
        // the prefix, so "late" does not pick up a label such as "later". For "late.Awake" the
        // part kept is "Awake".
        if (line.rfind(label + ".", 0) == 0) out.push_back(line.substr(label.size() + 1));
    }
    return out;
}

class TeardownTest : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    TestRuntime rt;
};

TEST_F(TeardownTest, AChildOrComponentAddedToADyingObjectIsTornDownWithIt) {
    struct Case {
        const char* what;
        std::function<void(Probe&)> make;
    };
    const std::vector<Case> cases = {
        {"child",
         [](Probe& dying) {
             AddProbe(GameObject::Create("late child", dying.gameObject()), "late");
         }},
        {"component", [](Probe& dying) { AddProbe(dying.gameObject(), "late"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Journal().clear();
        GameObject& o = rt.Create("dying");
        // The hook is set before the object is destroyed and receives the dying probe, through
        // which it reaches the object to add to.
        AddProbe(o, "dying").onDestroy = c.make;
        rt.frame();
        engine::Destroy(o);
        rt.frame();
        // The late probe gets a complete life, with each start call matched by its end call, but
        // no Update in between.
        EXPECT_EQ(Only("late"),
                  (std::vector<std::string>{"Awake", "OnEnable", "OnDisable", "OnDestroy"}));
        EXPECT_EQ(GameObject::Find("dying"), nullptr);
        Journal().clear();
        rt.frame();  // the lists must not hold what was freed
        EXPECT_TRUE(Journal().empty());
    }
}

TEST_F(TeardownTest, ObjectsMadeWhileTheOldSceneGoesJoinTheNextScene) {
    GameObject& old = rt.Create("old");
    AddProbe(old, "old").onDestroy = [](Probe&) {
        AddProbe(GameObject::Create("from OnDestroy"), "fromDestroy");
    };
    engine::Connection unloaded = engine::SceneManager::sceneUnloaded().Connect(
        [](engine::Scene&) { AddProbe(GameObject::Create("from unloaded"), "fromUnloaded"); });
    rt.frame();
    // Drops the start of the old probe; the entries that follow come from the load.
    Journal().clear();

    engine::SceneEntry next;
    next.name = "Next";
    next.build = [](engine::Scene&) { AddProbe(GameObject::Create("built"), "built"); };
    rt.runtime().LoadSceneNow(next);
    // Ends the handler once the load is over, so that a later unload cannot create a second object
    // of that name.
    unloaded.Disconnect();

    for (const char* name : {"from OnDestroy", "from unloaded", "built"}) {
        GameObject* o = GameObject::Find(name);
        ASSERT_NE(o, nullptr) << name;
        // Objects made during the unload must belong to the new scene, not to the one that was
        // going away when they were created.
        EXPECT_EQ(o->scene(), &rt.runtime().activeScene()) << name;
    }
    // They start with the objects of the build, once it is done.
    EXPECT_EQ(Only("fromDestroy"), (std::vector<std::string>{"Awake", "OnEnable"}));
    EXPECT_EQ(Only("fromUnloaded"), (std::vector<std::string>{"Awake", "OnEnable"}));
    Journal().clear();
    rt.frame();
    // A single Update and no second Awake shows that the object is in the per-frame lists exactly
    // once.
    EXPECT_EQ(Only("fromDestroy"), (std::vector<std::string>{"Update"}));
    EXPECT_EQ(Only("fromUnloaded"), (std::vector<std::string>{"Update"}));
}

TEST_F(TeardownTest, ObjectsMadeWhileTheRuntimeGoesAreTornDownWithTheRest) {
    {
        // A runtime of its own, so that leaving this scope tears it down while the journal can
        // still be read.
        TestRuntime gone;
        GameObject& o = gone.Create("last");
        AddProbe(o, "last").onDestroy = [](Probe&) {
            AddProbe(GameObject::Create("very last"), "veryLast");
        };
        gone.frame();
        Journal().clear();
    }
    EXPECT_EQ(Only("veryLast"),
              (std::vector<std::string>{"Awake", "OnEnable", "OnDisable", "OnDestroy"}));
}

TEST_F(TeardownTest, AComponentThatDestroysItsObjectInAwakeLeavesTheHandlesEmpty) {
    struct SelfDestroying : Component {
        explicit SelfDestroying(bool a) : armed(a) {}
        bool armed;
        void Awake() override {
            // The object, and this component with it, is gone before AddComponent or Instantiate
            // returns to the caller. Nothing may touch a member after this line.
            if (armed) engine::DestroyImmediate(gameObject());
        }
    };
    GameObject& host = rt.Create("host");
    engine::Ref<GameObject> watch(host);
    // Kept as a Ref and not dereferenced, because the component no longer exists when the call
    // returns.
    engine::Ref<SelfDestroying> added = host.AddComponent<SelfDestroying>(true);
    EXPECT_FALSE(added);
    EXPECT_FALSE(watch);

    GameObject& source = rt.Create("source");
    auto& disarmed = *source.AddComponent<SelfDestroying>(false);
    // Control case: a copy that does not destroy itself comes back as a valid handle and stays in
    // the scene for the last check.
    ASSERT_TRUE(engine::Instantiate(disarmed));
    disarmed.armed = true;  // the copies take the field and destroy themselves
    // Copying by object and copying by component must both report the loss with an empty handle.
    EXPECT_FALSE(engine::Instantiate(source));
    EXPECT_FALSE(engine::Instantiate(disarmed));
    rt.frame();
    EXPECT_EQ(GameObject::Find("source(Clone)")->name, "source(Clone)") << "the first copy stays";
}

}  // namespace
