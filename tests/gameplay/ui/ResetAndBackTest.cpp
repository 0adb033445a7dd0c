/*
 * Tests the level's reset panel, back button and table against a launched level. LaunchWithParts
 * registers a GamePlay scene that builds the normal level and then these extra parts, so every
 * load of that scene creates them again and refreshes the fixture's pointers. The tests then raise
 * game events or press buttons and read the result from the scene, the recorded advert calls and
 * the play count. Because a reset reloads the scene, nothing taken from the old scene may be used
 * after it.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "gameplay/SaveManager.h"
#include "gameplay/ui/MainGameBackButton.h"
#include "gameplay/ui/SetActiveTable.h"
#include "gameplay/ui/ShowResetButton.h"
#include "services/FirebaseRemoteConfigProvider.h"
#include "tests/gameplay/level/LevelTestSupport.h"

namespace gameplay::leveltest {
namespace {

/// The level with a reset button in a panel, a back button and a table.
class ResetAndBackTest : public LevelTest {
protected:
    void Build() {
        GameObject& resetObject = GameObject::Create("Reset");
        // The object stays inactive until its panel and button are assigned, so its start-up code
        // finds both references set.
        resetObject.SetActive(false);
        reset = resetObject.AddComponent<ShowResetButton>().Get();
        GameObject& panel = GameObject::Create("ResetPanel");
        panel.SetActive(false);
        reset->ResetParent = Ref<GameObject>(panel);
        reset->ResetButton =
            GameObject::Create("ResetButton", panel).AddComponent<engine::Button>();
        resetObject.SetActive(true);

        GameObject& back = GameObject::Create("Back");
        backButton = back.AddComponent<engine::Button>().Get();
        back.AddComponent<MainGameBackButton>();

        table = &GameObject::Create("Table");
        GameObject::Create("TableSwitch").AddComponent<SetActiveTable>()->Table =
            Ref<GameObject>(table);
    }

    /// Launches the level with extra parts built in its scene.
    void LaunchWithParts(std::shared_ptr<DrinkRecipe> recipe) {
        // Registered before Launch so that the load uses this builder. The builder captures the
        // fixture, and each later reload runs it again.
        engine::SceneRegistry::Register({"GamePlay", "GamePlay", 2, [this](engine::Scene&) {
                                             BuildLevel();
                                             Build();
                                         }});
        Launch(std::move(recipe));
    }

    ShowResetButton* reset = nullptr;
    engine::Button* backButton = nullptr;
    GameObject* table = nullptr;
};

TEST_F(ResetAndBackTest, TheResetPanelShowsOnceTheDrinkIsFinishedAndHidesOnTheNextItem) {
    LaunchWithParts(Recipe({&cola}));
    GameObject& panel = *reset->ResetParent;
    core::EventManager::Instance().TriggerEvent(GameEvents::OnDrinkAllEvent{});
    EXPECT_TRUE(panel.activeSelf());
    // Game time is stopped to show that the hide runs in real time. The checks at 0.35 and 0.45
    // seconds bracket the moment it happens.
    engine::Time::SetTimeScale(0);
    core::EventManager::Instance().TriggerEvent(GameEvents::OnSelectItem{});
    rt.advance(0.35);
    EXPECT_TRUE(panel.activeSelf());
    rt.advance(0.1);
    EXPECT_FALSE(panel.activeSelf());
    engine::Time::SetTimeScale(1);
}

// One set of unlocked glasses with the glasses that resets may then choose. The allowed list must
// be in alphabetical order, because it is compared with the contents of a std::set.
struct ResetCase {
    const char* name;
    bool mugUnlocked;
    bool fluteUnlocked;
    std::vector<std::string> allowed;  // glasses the new recipe may have
};

class ResetGlassTest : public ResetAndBackTest, public ::testing::WithParamInterface<ResetCase> {};

// Resets the level twelve times and collects the glasses chosen. The recipe starts in the tall
// glass, which is locked in each case, so tall may turn up only when no other glass is unlocked.
TEST_P(ResetGlassTest, ResetKeepsTheRecipeInAnUnlockedGlassAndReloadsTheLevel) {
    const ResetCase& c = GetParam();
    ads->IsDisableAds = false;
    auto recipe = Recipe({&milk, &juice}, {&ice}, &tall, true);
    LaunchWithParts(recipe);
    mug.IsUnlock = c.mugUnlocked;
    flute.IsUnlock = c.fluteUnlocked;
    tall.IsUnlock = false;
    // Read after the launch, so that only the resets add to it.
    int plays = SaveManager::GetPlayTimes();
    std::set<std::string> seen;
    // One reset picks one glass, while the set of seen glasses must match exactly. TwoUnlocked
    // therefore passes only if flute and mug both turn up within the twelve rounds.
    for (int i = 0; i < 12; ++i) {
        core::EventManager::Instance().TriggerEvent(GameEvents::OnDrinkAllEvent{});
        reset->ResetButton->Press();
        // The press leads to a scene reload. After these frames the reset pointer refers to the
        // rebuilt panel, which the next round presses.
        rt.frame();
        rt.frame();
        auto chosen = game->SelectedDrinkRecipe;
        // Compares shared pointers: a reset must produce a new recipe object, even when the glass
        // stays the same.
        ASSERT_NE(chosen, recipe);
        recipe = chosen;
        seen.insert(chosen->Glass->Key());
        EXPECT_EQ(chosen->Water, recipe->Water);
        EXPECT_EQ(chosen->Toppings, recipe->Toppings);
        EXPECT_TRUE(chosen->UseWater);
    }
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.end()), c.allowed);
    EXPECT_EQ(SaveManager::GetPlayTimes(), plays + 12) << "each reset reloads the level";
    EXPECT_EQ(AdPlaces("ShowUILoadingAds").front(), "click_reset_mode_normal");
}

// With nothing unlocked the recipe keeps its tall glass, although that one is locked too.
INSTANTIATE_TEST_SUITE_P(Glasses, ResetGlassTest,
                         ::testing::Values(ResetCase{"OneUnlocked", true, false, {"mug"}},
                                           ResetCase{"TwoUnlocked", true, true, {"flute", "mug"}},
                                           ResetCase{"NoneUnlocked", false, false, {"tall"}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(ResetAndBackTest, BackGoesHomeThroughAnInterstitialOnlyWhenTheRemoteFlagAllowsIt) {
    ads->IsDisableAds = false;
    auto* remote = rt.Create("Remote").AddComponent<services::FirebaseRemoteConfigProvider>().Get();
    for (bool flag : {false, true}) {
        remote->ActivateRemoteValues({{"is_enable_inter_on_button", flag ? "true" : "false"}});
        LaunchWithParts(Recipe({&cola}));
        // Drops what the launch recorded, so the list below holds only what the back button asked
        // for.
        services::ServiceRecorder::Current()->Clear();
        backButton->Press();
        rt.frame();
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Home");
        EXPECT_EQ(AdPlaces("ShowUILoadingAds"),
                  flag ? std::vector<std::string>{"back_to_home"} : std::vector<std::string>{});
    }
}

// The clicks are raised as events, without buttons. Tall hides the table, ice is not a glass and
// leaves it hidden, and mug brings it back.
TEST_F(ResetAndBackTest, FullScreenGlassesHideTheTableAndOtherGlassesShowIt) {
    LaunchWithParts(Recipe({&cola}));
    auto press = [](Ingredient& item) {
        OnClickIngredientEvent click;
        click.IngredientSelect = Ref<Ingredient>(item);
        core::EventManager::Instance().TriggerEvent(click);
    };
    press(tall);
    EXPECT_FALSE(table->activeSelf());
    press(ice);
    EXPECT_FALSE(table->activeSelf());
    press(mug);
    EXPECT_TRUE(table->activeSelf());
}

}  // namespace
}  // namespace gameplay::leveltest
