/*
 * Checks that a straw press counts only after the 0.5 second start delay, and that a new straw
 * takes the place of the one before it. Task() wires and starts the task, and the results are read
 * a frame after each press.
 */
#include "gameplay/tasks/SelectStrawTask.h"

#include "tests/gameplay/tasks/TaskTestSupport.h"

namespace gameplay::leveltest {
namespace {

class SelectStrawTaskTest : public TaskTest {
protected:
    SelectStrawTask& Task() {
        auto& task = AddTask<SelectStrawTask>();
        task.IngredientButton = ui->IngredientButton;
        task.StrawParent = Ref<engine::RectTransform>(container);
        task.CompleteButton = Ref<engine::Button>(complete);
        rt.frame();
        task.StartTask();
        return task;
    }
    int Straws() const { return manager->strawSpawnPos->childCount(); }
};

TEST_F(SelectStrawTaskTest, OnlyAStrawPressedWhileRunningShowsCompleteAndPlacesIt) {
    Task();
    EXPECT_EQ(ButtonKeys(), std::vector<std::string>{"straw_red"});
    PressItem(straw);
    rt.frame();
    EXPECT_FALSE(CompleteShown()) << "before the start delay";
    EXPECT_EQ(Straws(), 0);
    rt.advance(0.6);
    // These items have buttons in the interface's own lists, so they can be pressed during the
    // task, which must react to straws alone.
    for (Ingredient* other : {&ice, &mug}) {
        SCOPED_TRACE(other->Key());
        PressItem(*other);
        rt.frame();
        EXPECT_FALSE(CompleteShown());
        EXPECT_EQ(Straws(), 0);
    }
    PressItem(straw);
    rt.frame();
    EXPECT_TRUE(CompleteShown());
    EXPECT_EQ(Straws(), 1);
}

TEST_F(SelectStrawTaskTest, ANewStrawReplacesTheOldEvenWhenItIsNotPlaced) {
    Ingredient& locked = Item("straw_gold", IngredientType::Straw, false);
    Task();
    rt.advance(0.6);
    PressItem(straw);
    rt.frame();
    PressItem(straw);
    rt.frame();
    EXPECT_EQ(Straws(), 1) << "the first straw made way for the second";
    ASSERT_FALSE(locked.IsUnlock);
    // Raising the event directly needs no button for the added straw. Adverts are on in this
    // fixture, so a locked straw has to wait for its reward.
    OnClickIngredientEvent click;
    click.IngredientSelect = Ref<Ingredient>(locked);
    core::EventManager::Instance().TriggerEvent(click);
    rt.frame();
    EXPECT_EQ(Straws(), 0) << "no advert reward arrived, so nothing replaced it";
}

}  // namespace
}  // namespace gameplay::leveltest
