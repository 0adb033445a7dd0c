/*
 * Checks the task in which the player tilts the device to drink. Gravity must ignore the tilt
 * until the task starts, completion must come from the drink-all event, and a reset must rebuild
 * the scene with normal gravity. The device is on its side throughout, so sideways gravity of (10,
 * 0) tells a tilt in force from the usual (0, -9.8).
 */
#include "gameplay/tasks/DrinkingTask.h"

#include "engine/physics/Physics2D.h"
#include "gameplay/props/Rotate.h"
#include "tests/gameplay/tasks/TaskTestSupport.h"

namespace gameplay::leveltest {
namespace {

class DrinkingTaskTest : public TaskTest {
protected:
    // Returns the task set up but not started. Its references are assigned before the frame,
    // because the tilt object is switched off during that set-up.
    DrinkingTask& Task() {
        input->SetAcceleration({1, 0, 0});  // turned on its side
        auto& task = AddTask<DrinkingTask>();
        task.GravityRotate = GameObject::Create("Tilt").AddComponent<Rotate>();
        task.ResetButton = Ref<engine::Button>(complete);
        rt.frame();
        return task;
    }
    static void ExpectGravity(engine::Vector2 expected) {
        engine::Vector2 g = engine::Physics2D::gravity();
        EXPECT_NEAR(g.x, expected.x, 1e-4f);
        EXPECT_NEAR(g.y, expected.y, 1e-4f);
    }
    static void DrinkAll() {
        core::EventManager::Instance().TriggerEvent(GameEvents::OnDrinkAllEvent{});
    }
};

TEST_F(DrinkingTaskTest, TheTiltSteersGravityOnlyOnceTheDrinkingHasStarted) {
    DrinkingTask& task = Task();
    EXPECT_FALSE(task.GravityRotate->gameObject().activeSelf());
    EXPECT_FALSE(manager->canDrink);
    rt.advance(0.5);
    ExpectGravity({0, -9.8f});

    task.StartTask();
    EXPECT_TRUE(manager->canDrink);
    rt.frame();
    ExpectGravity({10, 0});
}

TEST_F(DrinkingTaskTest, CompletesOnlyOnTheDrinkAllEventWhileRunning) {
    DrinkingTask& task = Task();
    task.StartTask();
    DrinkAll();  // before the start delay
    // Three seconds outlast the start delay, so the empty list shows that the early event was
    // dropped and not kept for later.
    rt.advance(3);
    EXPECT_TRUE(completions.empty()) << "nothing else completes it";
    DrinkAll();
    rt.frame();
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(DrinkingTaskTest, ResetAsksForAnInterstitialAndReloadsAnUprightScene) {
    DrinkingTask& task = Task();
    task.StartTask();
    rt.frame();
    // A tracked reference turns false once the manager is destroyed, whereas the plain pointer
    // could not tell. The new manager is therefore fetched through instance().
    Ref<GameManager> before(manager);
    complete->Press();
    EXPECT_EQ(Interstitials().back(), "click_reset_mode_buffet");
    rt.frame();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "GamePlay");
    EXPECT_FALSE(before) << "the scene was rebuilt";
    EXPECT_NE(GameManager::instance(), nullptr);
    // The acceleration still reads sideways, so this shows that the new scene begins with the tilt
    // switched off.
    ExpectGravity({0, -9.8f});
}

}  // namespace
}  // namespace gameplay::leveltest
