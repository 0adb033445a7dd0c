/*
 * Drives an ObjectiveTask through its start delay and the fade menu, calling the fade's two
 * callbacks by hand so that each stage can be checked on its own. Covering the screen swaps the
 * cameras, and clearing it completes the task. Without a fade menu, both happen as soon as the 0.5
 * second start delay has run.
 */
#include "gameplay/tasks/ObjectiveTask.h"

#include "tests/gameplay/tasks/TaskTestSupport.h"

namespace gameplay::leveltest {
namespace {

using home::MenuFadeOut;

class ObjectiveTaskTest : public TaskTest {
protected:
    void SetUp() override {
        TaskTest::SetUp();
        drinkCamera = &GameObject::Create("DrinkCamera");
        drinkCamera->SetActive(false);
        modelCamera = &GameObject::Create("ModelCamera");
    }

    // The cameras are set before the frame that runs the task's start-up, and StartTask comes only
    // after that frame.
    ObjectiveTask& Task() {
        auto& task = AddTask<ObjectiveTask>();
        task.DrinkModeCamera = Ref<GameObject>(drinkCamera);
        task.ModelCamera = Ref<GameObject>(modelCamera);
        rt.frame();
        task.StartTask();
        return task;
    }

    GameObject* drinkCamera = nullptr;
    GameObject* modelCamera = nullptr;
};

TEST_F(ObjectiveTaskTest, TheFadeSwitchesCamerasWhileCoveredAndCompletesOnceCleared) {
    FadeMenu();
    Task();
    rt.frame();
    EXPECT_EQ(MenuFadeOut::Instance(), nullptr) << "the fade waits for the start delay";
    // 0.6 seconds is just past the default start delay of 0.5.
    rt.advance(0.6);
    MenuFadeOut* fade = MenuFadeOut::Instance();
    ASSERT_NE(fade, nullptr);
    EXPECT_FALSE(drinkCamera->activeSelf());

    fade->OnFadeInComplete();
    EXPECT_TRUE(drinkCamera->activeSelf());
    EXPECT_FALSE(modelCamera->activeSelf());
    rt.frame();
    EXPECT_TRUE(completions.empty());
    fade->OnFadeOutComplete();
    rt.frame();
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(ObjectiveTaskTest, WithoutAFadeMenuItSwitchesAndCompletesAtOnce) {
    engine::LogCapture log;
    Task();
    rt.advance(0.6);
    EXPECT_TRUE(drinkCamera->activeSelf());
    EXPECT_FALSE(modelCamera->activeSelf());
    EXPECT_EQ(completions.size(), 1u);
    EXPECT_GE(log.Count("ObjectiveTask: no fade menu"), 1u);
}

}  // namespace
}  // namespace gameplay::leveltest
