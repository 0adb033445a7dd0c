/*
 * Checks the topping choosing task in its two forms: with a grid of its own, and with the shared
 * topping list that it toggles instead. Task() wires the task and runs its start-up frame, and the
 * test starts it.
 */
#include "gameplay/tasks/SelectToppingTask.h"

#include "tests/gameplay/tasks/TaskTestSupport.h"

namespace gameplay::leveltest {
namespace {

class SelectToppingTaskTest : public TaskTest {
protected:
    SelectToppingTask& Task(bool useGrid) {
        auto& task = AddTask<SelectToppingTask>();
        // The catalogue holds ice before mint, so the reversed order shows that the buttons follow
        // the task's list.
        task.ToppingIngredients = {Ref<Ingredient>(mint), Ref<Ingredient>(ice)};
        task.IngredientButton = ui->IngredientButton;
        task.ToppingParent = Ref<engine::RectTransform>(container);
        task.UseGridList = useGrid;
        task.CompleteButton = Ref<engine::Button>(complete);
        rt.frame();
        return task;
    }
};

TEST_F(SelectToppingTaskTest, OffersItsToppingsInOrderAndAPressWhileRunningShowsComplete) {
    complete->gameObject().SetActive(false);  // the scene hides it at first
    SelectToppingTask& task = Task(true);
    task.StartTask();
    EXPECT_EQ(ButtonKeys(), (std::vector<std::string>{"mint", "ice"}));
    PressItem(mint);
    EXPECT_FALSE(CompleteShown()) << "before the start delay";
    rt.advance(0.6);
    PressItem(mint);
    EXPECT_TRUE(CompleteShown());
    complete->Press();
    rt.frame();
    EXPECT_EQ(Interstitials().back(), "click_button_next_task");
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(SelectToppingTaskTest, OnlyWithoutItsOwnGridTheSharedToppingListIsToggled) {
    GameObject& shared = ui->componentList->gameObject();
    for (bool useGrid : {true, false}) {
        SCOPED_TRACE(useGrid ? "own grid" : "shared list");
        // Read again in each pass, because both tasks act on one scene and the check is for a
        // change.
        bool before = shared.activeSelf();
        Task(useGrid).StartTask();
        // Covers the 0.5 start delay plus the 0.45 seconds a shared list takes to close.
        rt.advance(1);
        EXPECT_EQ(shared.activeSelf() != before, !useGrid);
    }
}

}  // namespace
}  // namespace gameplay::leveltest
