// A whole level played as a player plays it, with pointer and key input only, on the test
// clock: from the home screen's recipe to the drink-complete event.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/level/LevelAutoplay.h"
#include "content/scenes/GamePlay.h"
#include "core/EventManager.h"
#include "ending/GameEndingScoreManager.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "gameplay/ManagerGameDontDestroy.h"
#include "gameplay/home/MenuDrinkMode.h"
#include "gameplay/home/MenuNormalMode.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/level/GlassManager.h"
#include "liquid/MetaballParticleClass.h"
#include "tests/content/scenes/GamePlayTestSupport.h"

namespace content::level {
namespace {

using gameplay::GameManager;

// Runs whole plays from a plan and checks what was in the glass on the way as well as what is left
// at the end. LevelAutoplay supplies the input, while the test's RunUntil condition doubles as a
// probe that records the toppings, live particles and glass name each time it is asked. That is
// needed because the glass is empty again by the time the play finishes. Each Journey pairs a plan
// with the peaks expected of it.
struct Journey {
    const char* name;
    AutoplayPlan plan;
    /// Toppings found in the glass once everything is in: the recipe's and those pressed.
    int toppingsPlaced;
    /// At least this many particles poured.
    int liquidPoured;
};

class LevelEndToEndTest : public ::testing::TestWithParam<Journey> {
protected:
    void SetUp() override {
        // The address of drunk serves as the listener's key, and the callback counts events rather
        // than setting a flag, so a drink reported twice would show.
        core::EventManager::Instance().AddListener<gameplay::GameEvents::OnDrinkAllEvent>(
            core::EventDelegate<gameplay::GameEvents::OnDrinkAllEvent>(
                &drunk, "count", [this](const auto&) { ++drunk; }),
            true);
    }
    // Joins the autoplay's journal into one text, so a failed play shows how far it got.
    static std::string Dump(const LevelAutoplay& autoplay) {
        std::string text;
        for (const auto& line : autoplay.journal()) text += line + "\n";
        return text;
    }

    testing::LevelRuntime level;
    // Declared after level, so messages logged while the runtime is being built are not in its
    // counts.
    engine::LogCapture log;
    int drunk = 0;
};

TEST_P(LevelEndToEndTest, FromTheHomeScreensRecipeToTheFinishedDrink) {
    const Journey& journey = GetParam();
    LevelAutoplay& autoplay = LevelAutoplay::Begin(journey.plan);
    int toppingsSeen = 0;
    int liquidSeen = 0;
    std::string glassSeen;
    ASSERT_TRUE(level.rt().RunUntil(
        [&] {
            // The play starts on the home screen, where there may be no GameManager yet, so
            // nothing is sampled until one exists.
            if (auto* game = GameManager::instance()) {
                // Keeps the peak, since drinking takes the toppings away again; the final checks
                // expect none left.
                toppingsSeen = std::max(toppingsSeen, game->itemSpawnPos->childCount());
                const engine::Transform& slot = game->glassManager->transform();
                // Remembers the name while a glass is in the slot, so it is still known after the
                // loop.
                if (slot.childCount() > 0) glassSeen = slot.GetChild(0).gameObject().name;
                int live = 0;
                for (auto* p : engine::FindObjectsOfType<liquid::MetaballParticleClass>()) {
                    // Adds one for each particle that is active; those that exist but are not in
                    // use do not count as liquid.
                    live += p->Active();
                }
                liquidSeen = std::max(liquidSeen, live);
            }
            return autoplay.finished();
        },
        60 * 240))
        << Dump(autoplay);
    ASSERT_EQ(autoplay.outcome(), LevelAutoplay::Outcome::DrinkComplete) << Dump(autoplay);

    EXPECT_EQ(level.ActiveScene(), kGamePlayScene);
    EXPECT_EQ(gameplay::home::MenuNormalMode::Instance(), nullptr) << "no home menu over the level";
    EXPECT_EQ(gameplay::home::MenuDrinkMode::Instance(), nullptr);
    EXPECT_EQ(drunk, 1) << "the drink is finished once";
    EXPECT_EQ(log.Count("Glass is null"), 1u);
    EXPECT_EQ(toppingsSeen, journey.toppingsPlaced);
    EXPECT_GE(liquidSeen, journey.liquidPoured) << "particles in the glass at once";
    if (!journey.plan.glass.empty()) {
        // Tests for a prefix: rfind from position 0 can match only at the start, so a name that
        // goes on after the planned glass is accepted.
        EXPECT_EQ(glassSeen.rfind(journey.plan.glass, 0), 0u) << glassSeen;
    }
    // Emptied: nothing of the drink is left, but the straw stays where it was put.
    GameManager& game = *GameManager::instance();
    EXPECT_EQ(game.itemSpawnPos->childCount(), 0);
    EXPECT_EQ(game.strawSpawnPos->childCount(), 1);
    EXPECT_TRUE(game.GlassIsEmpty);
    // Every pressed topping with an effect counted towards the ending.
    auto* tally = ending::GameEndingScoreManager::Instance();
    ASSERT_NE(tally, nullptr);
    EXPECT_FALSE(tally->AllEffectStore.empty());
    // Only the plan from Normal asks for a locked topping, so only that journey has an unlock to
    // check.
    if (journey.plan.lockedTopping) {
        auto* manager = gameplay::ManagerGameDontDestroy::Instance();
        EXPECT_FALSE(manager->unlockedIngredients.empty())
            << "the locked topping was unlocked through the rewarded advert";
    }
}

AutoplayPlan Normal() {
    AutoplayPlan plan;
    plan.mode = "normal";
    plan.recipe = "sunrise_punch";
    plan.glass = "tumbler";
    plan.toppings = 2;
    plan.lockedTopping = true;
    plan.pourSeconds = 1.5f;
    return plan;
}

// Names no glass, so the glass check is skipped for this journey. Three toppings are still
// expected from one in the plan, because the recipe's own are counted too.
AutoplayPlan DrinkByDrag() {
    AutoplayPlan plan;
    plan.mode = "drink";
    plan.recipe = "berry_cooler";
    plan.toppings = 1;
    plan.lockedTopping = false;
    plan.pourSeconds = 1;
    plan.tiltByDrag = true;
    return plan;
}

// The journey's name becomes part of the test's name, and GoogleTest accepts only letters, digits
// and underscores there, each name once.
INSTANTIATE_TEST_SUITE_P(
    Journeys, LevelEndToEndTest,
    ::testing::Values(Journey{"NormalModeTiltedWithTheArrowKey", Normal(), 3, 50},
                      Journey{"DrinkModeTiltedByDraggingTheGlass", DrinkByDrag(), 3, 60}),
    [](const ::testing::TestParamInfo<Journey>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace content::level
