/*
 * Checks the glass choosing task: which buttons it offers, when the complete button appears, and
 * the advert asked for when that button is pressed. Task() wires the task and runs its start-up
 * frame but leaves StartTask to the test, so the state before the start can be checked too.
 */
#include "gameplay/tasks/SelectGlassCupTask.h"

#include "tests/gameplay/tasks/TaskTestSupport.h"

namespace gameplay::leveltest {
namespace {

class SelectGlassCupTaskTest : public TaskTest {
protected:
    SelectGlassCupTask& Task() {
        auto& task = AddTask<SelectGlassCupTask>();
        task.IngredientButton = ui->IngredientButton;
        task.GlassCupParent = Ref<engine::RectTransform>(container);
        task.CompleteButton = Ref<engine::Button>(complete);
        rt.frame();
        return task;
    }
};

TEST_F(SelectGlassCupTaskTest, OffersEveryGlassAndShowsCompleteOnlyForAPressWhileRunning) {
    SelectGlassCupTask& task = Task();
    EXPECT_FALSE(CompleteShown()) << "hidden from the start";
    task.StartTask();
    EXPECT_EQ(ButtonKeys(), (std::vector<std::string>{"mug", "flute", "tall"}));
    PressItem(mug);
    rt.advance(0.3);
    PressItem(mug);
    EXPECT_FALSE(CompleteShown()) << "presses before the start delay do not count";
    // With the earlier 0.3 this makes 0.6 seconds, past the start delay of 0.5.
    rt.advance(0.3);
    PressItem(mint);  // any item counts
    EXPECT_TRUE(CompleteShown());
}

TEST_F(SelectGlassCupTaskTest, CompleteAsksForAnInterstitialThenCompletes) {
    SelectGlassCupTask& task = Task();
    task.StartTask();
    rt.advance(0.6);
    PressItem(mug);
    // Choosing a glass may itself ask for an interstitial, so the test counts from here.
    int before = static_cast<int>(Interstitials().size());
    complete->Press();
    rt.frame();
    auto places = Interstitials();
    ASSERT_EQ(static_cast<int>(places.size()), before + 1);
    EXPECT_EQ(places.back(), "click_button_next_task");
    EXPECT_EQ(completions.size(), 1u);
}

}  // namespace
}  // namespace gameplay::leveltest
