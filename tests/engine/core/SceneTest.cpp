/*
 * Exercises scene registration, switching, background loading and object lookup through a test
 * runtime whose frames are stepped by hand. Each test starts with an empty event log and two
 * registered scenes, whose build functions create one object with a Marker. Loads are requested
 * through SceneManager and take effect when a frame is run, so the tests check state before and
 * after stepping. Markers and signal handlers write to the one shared log, which is how the order
 * of teardown and start is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/testing/TestRuntime.h"

namespace {

using namespace engine;
using engine::testing::TestRuntime;

// The log is one static shared by the whole process, so entries of an earlier test would stay in
// it without the clear in SetUp.
std::vector<std::string>& Events() {
    static std::vector<std::string> e;
    return e;
}

struct Marker : Component {
    std::string label;
    void Awake() override { Events().push_back("awake " + label); }
    void OnDestroy() override { Events().push_back("destroy " + label); }
};

void RegisterScenes() {
    // The label is set after AddComponent returns, yet the log later reads "awake play": Awake
    // runs once the build function has finished.
    SceneRegistry::Register(
        {"Home", "Scenes/Home.scene", 1,
         [](Scene&) { GameObject::Create("home").AddComponent<Marker>()->label = "home"; }, 0.5});
    SceneRegistry::Register(
        {"Play", "Scenes/Play.scene", 2,
         [](Scene&) { GameObject::Create("play").AddComponent<Marker>()->label = "play"; }, 0.1});
}

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Events().clear();
        RegisterScenes();
    }
    TestRuntime rt;
};

TEST_F(SceneTest, FindsScenesByNamePathFileNameAndIndex) {
    EXPECT_EQ(SceneRegistry::Find("Home")->buildIndex, 1);
    EXPECT_EQ(SceneRegistry::Find("Scenes/Play.scene")->name, "Play");
    EXPECT_EQ(SceneRegistry::Find("Play")->path, "Scenes/Play.scene");
    EXPECT_EQ(SceneRegistry::FindByIndex(1)->name, "Home");
    EXPECT_FALSE(SceneRegistry::Find("Nope"));
}

TEST_F(SceneTest, LoadSwitchesAtTheEndOfTheFrameAndUnloadsBeforeBuilding) {
    rt.runtime().LoadSceneNow(*SceneRegistry::Find("Home"));
    // Drops the "awake home" entry, so that the log holds only what the switch to Play causes.
    Events().clear();
    auto sub = SceneManager::sceneUnloaded().Connect(
        [](Scene& s) { Events().push_back("unloaded " + s.name()); });
    SceneManager::LoadScene("Play");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Home") << "nothing happens inside the call";
    rt.frame();
    EXPECT_EQ(Events(), (std::vector<std::string>{"destroy home", "unloaded Home", "awake play"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Play");
    EXPECT_EQ(GameObject::Find("home"), nullptr);
}

TEST_F(SceneTest, PersistentObjectsSurviveLoads) {
    GameObject& keeper = rt.Create("keeper");
    DontDestroyOnLoad(keeper);
    Ref<GameObject> ref(keeper);
    SceneManager::LoadScene("Home");
    rt.frame();
    // Loads by build index: 2 is Play. The object has then outlived two switches, one by name and
    // one by index.
    SceneManager::LoadScene(2);
    rt.frame();
    EXPECT_TRUE(ref);
    EXPECT_EQ(GameObject::Find("keeper"), &keeper);
    EXPECT_EQ(keeper.scene(), &rt.runtime().persistentScene());
}

TEST_F(SceneTest, BackgroundLoadReportsProgressAndHoldsActivation) {
    auto op = SceneManager::LoadSceneAsync("Home");  // 0.5 s to reach 90 %
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    bool completed = false;
    // The handler lasts only as long as this connection, so it must be kept in a variable.
    auto sub = op->completed.Connect([&] { completed = true; });
    rt.advance(0.25, 0.05);
    // Half of the 0.5 s has passed, so progress is half of 0.9, which is 0.45.
    EXPECT_NEAR(op->progress(), 0.45f, 0.02f);
    rt.advance(1.0, 0.05);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f) << "held at 90 % until activation is allowed";
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(GameObject::Find("home"), nullptr);
    op->allowSceneActivation = true;
    rt.frame(0.05);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_NE(GameObject::Find("home"), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndIgnored) {
    LogCapture log;
    EXPECT_EQ(SceneManager::LoadSceneAsync("Missing"), nullptr);
    SceneManager::LoadScene("Missing");
    rt.frame();
    // One entry for each of the two calls.
    EXPECT_EQ(log.Count("'Missing'"), 2u);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
}

TEST_F(SceneTest, TimeSinceLevelLoadRestartsWithEachScene) {
    rt.advance(1.0, 0.1);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 1.0f, 1e-4);
    SceneManager::LoadScene("Home");
    // The switch comes at the end of this frame, so its 0.1 s belongs to the old scene and the
    // count afterwards is 0.5, not 0.6.
    rt.frame(0.1);
    rt.advance(0.5, 0.1);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.5f, 1e-4);
}

TEST_F(SceneTest, FindsActiveComponentsAcrossLoadedScenes) {
    rt.runtime().LoadSceneNow(*SceneRegistry::Find("Home"));
    GameObject& keeper = rt.Create("keeper");
    auto& m = *keeper.AddComponent<Marker>();
    DontDestroyOnLoad(keeper);
    EXPECT_NE(FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 2u);
    GameObject::Find("home")->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Marker>(), &m);
    // Passing true also counts the component on the deactivated object.
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 2u);
}

}  // namespace
