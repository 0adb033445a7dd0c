/*
 * Presses ingredients through the event bus and checks which ending type leads the tally, with
 * what score, and which topping effects are asked for. Table cases cover the arithmetic and the
 * ties; separate tests cover locked items, whose press counts only once an unlock follows, and
 * items destroyed before their press arrives. The fixture listens to the log and to the effect
 * event from its constructor on, while the managers appear only in StartLevel(), so a test can
 * choose which listener registers first.
 */
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/HLog.h"
#include "ending/GameEndingScoreManager.h"
#include "ending/ToppingVfx.h"
#include "engine/core/Objects.h"
#include "engine/testing/TestRuntime.h"
#include "gameplay/GameEvents.h"
#include "gameplay/ManagerGameDontDestroy.h"

namespace {

using namespace gameplay;
using ending::GameEndingScoreManager;
using ending::ToppingVfx;
using engine::GameObject;
using engine::Ref;
using engine::testing::TestRuntime;

/// A level's score manager beside the catalogue owner; items are templates, pressed through the
/// bus as the item buttons press them.
class EndingScoreTest : public ::testing::Test {
protected:
    EndingScoreTest() {
        core::HLog::SetObserver(
            [this](std::string_view, const std::string& line) { logged.push_back(line); });
        core::EventManager::Instance().AddListener(
            core::EventDelegate<SpawnIngredientVfxEvent>(static_cast<const void*>(this), "vfx",
                                                         [this](const SpawnIngredientVfxEvent& e) {
                                                             shownVfx.push_back(e.vfx ? e.vfx->name
                                                                                      : "<none>");
                                                         }),
            false);
    }

    // The frame lets the score manager start, which empties its tally; presses belong after this
    // call. Until then `score` is null and Leader() must not be used.
    void StartLevel() {
        catalogue = rt.Create("ManagerGame").AddComponent<ManagerGameDontDestroy>().Get();
        score = rt.Create("EndingScore").AddComponent<GameEndingScoreManager>().Get();
        rt.frame();
    }

    Ingredient& Item(const std::string& key, EndingType type, float value, bool unlocked = true) {
        GameObject& o = rt.runtime().CreateAssetObject(key);
        auto& i = *o.AddComponent<Ingredient>();
        i.EffectScore = {type, value};
        i.IsUnlock = unlocked;
        return i;
    }

    void Press(Ingredient& item) {
        OnClickIngredientEvent e;
        e.IngredientSelect = Ref<Ingredient>(item);
        core::EventManager::Instance().TriggerEvent(e);
    }

    /// The interface's answer to a press of a locked item when the reward comes at once (the ad
    /// facade with adverts off): the item is unlocked inside the press itself.
    void GrantRewardsOnPress() {
        // `grantRewards` is read at each press, so a test can decline one press and reward the
        // next without registering again. The unlock runs nested inside the press event, which
        // means its own event goes out before the remaining listeners have heard the press.
        core::EventManager::Instance().AddListener(
            core::EventDelegate<OnClickIngredientEvent>(
                static_cast<const void*>(this), "interface",
                [this](const OnClickIngredientEvent& e) {
                    if (grantRewards && !e.IngredientSelect->IsUnlock) {
                        catalogue->UnlockComponent(*e.IngredientSelect);
                    }
                }),
            false);
    }

    EffectScore Leader() const { return score->CurrentEffectScore; }

    TestRuntime rt;
    ManagerGameDontDestroy* catalogue = nullptr;
    GameEndingScoreManager* score = nullptr;
    bool grantRewards = true;
    std::vector<std::string> logged;
    std::vector<std::string> shownVfx;
};

struct Pressed {
    const char* key;
    EndingType type;
    float score;
};

struct ScoreCase {
    const char* name;
    std::vector<Pressed> presses;
    EndingType leader;
    float value;
};
void PrintTo(const ScoreCase& c, std::ostream* os) {
    *os << c.name;
}

class EndingScoreCaseTest : public EndingScoreTest,
                            public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(EndingScoreCaseTest, LeaderAfterThePresses) {
    const ScoreCase& c = GetParam();
    StartLevel();
    std::map<std::string, Ingredient*> items;
    for (const Pressed& p : c.presses) {
        // A key seen before reuses its first item, so the type and score of a repeated row are not
        // read again.
        if (!items.count(p.key)) items[p.key] = &Item(p.key, p.type, p.score);
        Press(*items[p.key]);
    }
    EXPECT_EQ(Leader().Type, c.leader) << ToString(Leader().Type);
    EXPECT_FLOAT_EQ(Leader().Score, c.value);
}

constexpr EndingType None = EndingType::None;
constexpr EndingType Normal = EndingType::Normal;
constexpr EndingType Hot = EndingType::Hot;
constexpr EndingType Cold = EndingType::Cold;

// Traced: salt twice gives -1 + 1 = 0, and sugar then salt gives 2 + 1 = 3, since salt's own -1 is
// not used once Normal is in the tally. With Normal at -1 and Zombie at -0.5 the larger value
// leads, although both are negative. Honey twice gives 0.25 + 1 = 1.25.
INSTANTIATE_TEST_SUITE_P(
    EndingScore, EndingScoreCaseTest,
    ::testing::Values(
        ScoreCase{"NothingPressed", {}, None, 0},
        ScoreCase{"OnlyItemsWithoutEffect", {{"water", None, 3}, {"water", None, 3}}, None, 0},
        ScoreCase{"NormalNegativeOnce", {{"salt", Normal, -1}}, Normal, -1},
        ScoreCase{"NormalNegativeTwice", {{"salt", Normal, -1}, {"salt", Normal, -1}}, Normal, 0},
        // Only the first item of a type brings its own score; a later one adds exactly 1.
        ScoreCase{
            "NormalPositiveThenNegative", {{"sugar", Normal, 2}, {"salt", Normal, -1}}, Normal, 3},
        ScoreCase{
            "NormalNegativeThenPositive", {{"salt", Normal, -1}, {"sugar", Normal, 2}}, Normal, 0},
        ScoreCase{
            "TieGoesToTheTypeThatEnteredFirst", {{"chili", Hot, 2}, {"ice", Cold, 2}}, Hot, 2},
        // Cold comes after Hot in the enumeration: the order of entry decides, not the type.
        ScoreCase{"TieOrderIsEntryOrder", {{"ice", Cold, 2}, {"chili", Hot, 2}}, Cold, 2},
        ScoreCase{"LargestWinsWhenAllAreNegative",
                  {{"salt", Normal, -1}, {"moss", EndingType::Zombie, -0.5f}},
                  EndingType::Zombie,
                  -0.5f},
        ScoreCase{"ItemsWithoutEffectLeaveTheTallyAlone",
                  {{"water", None, 9}, {"chili", Hot, 1}, {"water", None, 9}},
                  Hot,
                  1},
        ScoreCase{"FractionalFirstScore",
                  {{"honey", EndingType::Love, 0.25f}, {"honey", EndingType::Love, 0.25f}},
                  EndingType::Love,
                  1.25f}),
    [](const ::testing::TestParamInfo<ScoreCase>& p) { return p.param.name; });

// Cold enters with 1 and gains 1 per press, so the fifth press only draws level at 5 and Hot keeps
// the lead. The sixth brings 6 and takes it.
TEST_F(EndingScoreTest, LaterTypeTakesTheLeadOnlyWhenItPassesTheLeader) {
    StartLevel();
    Ingredient& chili = Item("chili", Hot, 5);
    Ingredient& ice = Item("ice", Cold, 1);
    Press(chili);
    for (int press = 1; press <= 5; ++press) {
        Press(ice);
        EXPECT_EQ(Leader().Type, Hot) << "press " << press << ": Cold at " << press;
        EXPECT_FLOAT_EQ(Leader().Score, 5);
    }
    Press(ice);
    EXPECT_EQ(Leader().Type, Cold);
    EXPECT_FLOAT_EQ(Leader().Score, 6);
}

TEST_F(EndingScoreTest, EachScoredPressLogsTheLeader) {
    StartLevel();
    Press(Item("water", None, 4));
    EXPECT_TRUE(logged.empty()) << "an item without effect is not even logged";
    Press(Item("salt", Normal, -1));
    Press(Item("honey", EndingType::Love, 0.25f));
    // Three lines per scored press, in this order. Love's 0.25 beats Normal's -1, so the second
    // group already names the new leader.
    EXPECT_EQ(logged, (std::vector<std::string>{
                          "Max key Normal", "Max value -1", "Mixing effect score: Normal - -1",
                          "Max key Love", "Max value 0.25", "Mixing effect score: Love - 0.25"}));
}

TEST_F(EndingScoreTest, EffectIsAskedForOnEveryScoredPressOfAnItemThatHasOne) {
    StartLevel();
    GameObject& sparkle = rt.runtime().CreateAssetObject("SparkleVfx");
    Ingredient& cherry = Item("cherry", EndingType::Love, 1);
    cherry.gameObject().AddComponent<ToppingVfx>()->Vfx = Ref<GameObject>(sparkle);
    Ingredient& unset = Item("mint", Cold, 1);
    unset.gameObject().AddComponent<ToppingVfx>();
    Ingredient& plain = Item("lemon", Hot, 1);
    Ingredient& noEffect = Item("water", None, 0);
    noEffect.gameObject().AddComponent<ToppingVfx>()->Vfx = Ref<GameObject>(sparkle);

    // Of the four items, just cherry has both a scored type and an effect set: mint's ToppingVfx
    // is empty, lemon has none, and water has an effect but type None. Cherry is pressed first and
    // last, hence two requests and a Love score of 1 + 1 = 2, against 1 each for Cold and Hot.
    for (Ingredient* i : {&cherry, &unset, &plain, &noEffect, &cherry}) Press(*i);
    EXPECT_EQ(shownVfx, (std::vector<std::string>{"SparkleVfx", "SparkleVfx"}))
        << "showing an effect once per scene is the spawner's business";
    EXPECT_EQ(Leader().Type, EndingType::Love) << "items without an effect are still tallied";
    EXPECT_FLOAT_EQ(Leader().Score, 2);
}

// A press on a locked item is only remembered; the unlock that follows turns it into one
// placement, with score and effect together. Here the reward arrives in a later frame than the
// presses, whereas RewardOrderTest grants it inside the press.
TEST_F(EndingScoreTest, LockedToppingCountsOnlyOnceItsRewardPlacesIt) {
    StartLevel();
    Ingredient& chili = Item("chili", Hot, 5, /*unlocked=*/false);
    chili.gameObject().AddComponent<ToppingVfx>()->Vfx =
        Ref<GameObject>(rt.runtime().CreateAssetObject("FlameVfx"));
    Ingredient& ice = Item("ice", Cold, 1);

    Press(chili);  // the advert is closed without the reward, three times
    Press(chili);
    Press(chili);
    Press(ice);
    EXPECT_EQ(Leader().Type, Cold) << "a topping that never reached the glass counts nothing";
    EXPECT_TRUE(shownVfx.empty());

    rt.frame();
    // Hot enters the tally only now, with its full 5, and overtakes the 1 that Cold has held since
    // the ice was pressed.
    catalogue->UnlockComponent(chili);  // the reward arrives: the topping is placed
    EXPECT_EQ(Leader().Type, Hot);
    EXPECT_FLOAT_EQ(Leader().Score, 5) << "one placement, one count, however often declined";
    EXPECT_EQ(shownVfx, (std::vector<std::string>{"FlameVfx"}));
    rt.frame();
    catalogue->UnlockComponent(chili);  // unlocked again: the catalogue still raises the event
    EXPECT_FLOAT_EQ(Leader().Score, 5) << "the declined presses were one wait, not three";

    rt.frame();
    // Hot is already in the tally, so this placement adds 1 to the 5 and not another 5.
    Press(chili);  // unlocked now: placed at once
    EXPECT_FLOAT_EQ(Leader().Score, 6);

    catalogue->UnlockComponent(ice);  // an unlock without a waiting press places nothing
    EXPECT_EQ(Leader().Type, Hot);
    EXPECT_FLOAT_EQ(Leader().Score, 6);
}

/// The interface may hear a press before or after the score manager, and an earlier press may
/// have been declined; a reward granted inside the press places the item once, so it counts once.
struct RewardOrder {
    const char* name;
    bool interfaceHearsFirst;
    bool declinedBefore;
};
void PrintTo(const RewardOrder& c, std::ostream* os) {
    *os << c.name;
}

class RewardOrderTest : public EndingScoreTest,
                        public ::testing::WithParamInterface<RewardOrder> {};

// Registration order decides who hears the press first. With the interface first, the unlock event
// reaches the score manager before the press that caused it, and the press then arrives with the
// item already unlocked; with the score manager first, it sees a locked item and then the unlock.
// Either way the result must be 5: counting both events would give 5 + 1 = 6.
TEST_P(RewardOrderTest, RewardGrantedInsideThePressCountsOnce) {
    const RewardOrder& c = GetParam();
    if (c.interfaceHearsFirst) GrantRewardsOnPress();
    StartLevel();
    if (!c.interfaceHearsFirst) GrantRewardsOnPress();
    Ingredient& chili = Item("chili", Hot, 5, /*unlocked=*/false);
    if (c.declinedBefore) {
        // Leaves the item locked with a press still waiting, then moves on a frame, so the
        // rewarded press meets a wait left from an earlier frame.
        grantRewards = false;
        Press(chili);
        rt.frame();
        grantRewards = true;
    }
    Press(chili);
    EXPECT_TRUE(chili.IsUnlock);
    EXPECT_EQ(Leader().Type, Hot);
    EXPECT_FLOAT_EQ(Leader().Score, 5);
    rt.frame();
    Press(chili);
    EXPECT_FLOAT_EQ(Leader().Score, 6) << "the next press places it again and counts again";
}

// The flags are interfaceHearsFirst and declinedBefore, in that order; the four rows cover all
// their combinations.
INSTANTIATE_TEST_SUITE_P(EndingScore, RewardOrderTest,
                         ::testing::Values(RewardOrder{"InterfaceFirst", true, false},
                                           RewardOrder{"ScoreFirst", false, false},
                                           RewardOrder{"InterfaceFirstAfterDecline", true, true},
                                           RewardOrder{"ScoreFirstAfterDecline", false, true}),
                         [](const ::testing::TestParamInfo<RewardOrder>& p) {
                             return p.param.name;
                         });

TEST_F(EndingScoreTest, PressOfAnItemThatIsGoneIsLoggedAndIgnored) {
    StartLevel();
    Press(Item("chili", Hot, 2));
    Ingredient& gone = Item("ice", Cold, 9);
    OnClickIngredientEvent e;
    e.IngredientSelect = Ref<Ingredient>(gone);
    // The reference is taken while the item is alive, and the immediate destruction makes sure it
    // is gone before the event is raised. Its score of 9 would beat Hot's 2 if it were counted, so
    // an unchanged leader shows that it was not.
    engine::DestroyImmediate(gone.gameObject());
    engine::LogCapture log;
    core::EventManager::Instance().TriggerEvent(e);
    EXPECT_TRUE(log.Contains("not scored"));
    EXPECT_EQ(Leader().Type, Hot);
    EXPECT_FLOAT_EQ(Leader().Score, 2);
}

// Sets up its own manager instead of calling StartLevel(), because the values have to be in place
// before the first frame. That leaves the fixture's `score` null, so the checks read `copied`
// directly. If Hot's 7 survived the start, the later Cold press with 1 could not take the lead.
TEST_F(EndingScoreTest, TallyStartsEmptyWhenTheManagerFirstBecomesActive) {
    auto& copied = *rt.Create("EndingScore").AddComponent<GameEndingScoreManager>().Get();
    copied.AllEffectStore = {{Hot, 7}};  // values a copied object would bring along
    copied.CurrentEffectScore = {Hot, 7};
    rt.frame();
    EXPECT_EQ(copied.CurrentEffectScore.Type, None);
    EXPECT_TRUE(copied.AllEffectStore.empty());
    Press(Item("ice", Cold, 1));
    EXPECT_EQ(copied.CurrentEffectScore.Type, Cold);
    EXPECT_FLOAT_EQ(copied.CurrentEffectScore.Score, 1);
}

}  // namespace
