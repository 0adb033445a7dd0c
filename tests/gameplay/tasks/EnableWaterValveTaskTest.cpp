/*
 * Checks the task that opens the first liquid: starting it activates that spawner and registers it
 * as in use, and asking to complete stops a running pour. Stopping and completing are separate
 * effects, since a request made too early stops the pour without finishing the task.
 */
#include "gameplay/tasks/EnableWaterValveTask.h"

#include <algorithm>

#include "tests/gameplay/tasks/TaskTestSupport.h"

namespace gameplay::leveltest {
namespace {

class EnableWaterValveTaskTest : public TaskTest {
protected:
    // Unlike a mere set-up, this also starts the task. The start delay is still running on return,
    // so a test must let time pass before completion can count.
    EnableWaterValveTask& Task() {
        auto& task = AddTask<EnableWaterValveTask>();
        task.CompleteButton = Ref<engine::Button>(complete);
        rt.frame();
        task.StartTask();
        return task;
    }
};

TEST_F(EnableWaterValveTaskTest, StartingEnablesOnlyTheFirstLiquidAsTheOneInUse) {
    // Switched off first, so that finding it active afterwards is the task's doing.
    spawners[0]->gameObject().SetActive(false);
    Task();
    EXPECT_TRUE(spawners[0]->gameObject().activeSelf());
    EXPECT_FALSE(spawners[1]->gameObject().activeSelf());
    EXPECT_FALSE(spawners[2]->gameObject().activeSelf());
    const auto& inUse = manager->currentWaterSpawner;
    EXPECT_NE(std::find(inUse.begin(), inUse.end(), Ref<liquid::Hydrell_Spawner>(spawners[0])),
              inUse.end());
}

TEST_F(EnableWaterValveTaskTest, CompletingStopsAPourEvenWhenTheRequestIsIgnored) {
    EnableWaterValveTask& task = Task();
    manager->StartSpawnWater(-1);
    rt.frame();
    ASSERT_TRUE(spawners[0]->IsSpawning);
    task.CompleteTask();  // before the start delay: ignored
    rt.advance(0.1);
    EXPECT_FALSE(spawners[0]->IsSpawning);
    EXPECT_TRUE(completions.empty());

    rt.advance(0.5);
    // The early request ended the first pour, so a second one is needed to test the button.
    manager->StartSpawnWater(-1);
    rt.frame();
    ASSERT_TRUE(spawners[0]->IsSpawning);
    complete->Press();
    EXPECT_FALSE(spawners[0]->IsSpawning);
    rt.frame();
    EXPECT_EQ(Interstitials().back(), "click_button_next_task");
    EXPECT_EQ(completions.size(), 1u);
}

}  // namespace
}  // namespace gameplay::leveltest
