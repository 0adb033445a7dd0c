// The character placed in the drink scenes: out of sight while the drink is made, and every
// reaction reachable by pressing catalogue items.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "content/catalogue/CatalogueData.h"
#include "content/scenes/Buffet.h"
#include "content/scenes/GamePlay.h"
#include "content/scenes/Redar.h"
#include "core/EventManager.h"
#include "ending/CharacterEndingHandler.h"
#include "engine/animation/Animator.h"
#include "engine/core/Objects.h"
#include "engine/graphics/Camera.h"
#include "gameplay/GameEvents.h"
#include "tests/content/scenes/GamePlayTestSupport.h"

namespace content {
namespace {

using ending::CharacterEndingHandler;

class CharacterReactionsTest : public ::testing::Test {
protected:
    static CharacterEndingHandler* Handler() {
        return engine::FindObjectOfType<CharacterEndingHandler>();
    }
    static std::string BodyState() {
        auto* handler = Handler();
        if (handler == nullptr || !handler->BodyAnimator) return {};
        return handler->BodyAnimator->GetCurrentAnimatorStateInfo(0).name;
    }
    void Press(const std::string& key) {
        gameplay::Ingredient* item = level.Catalogue().Find(key);
        ASSERT_NE(item, nullptr) << key;
        gameplay::OnClickIngredientEvent press;
        press.IngredientSelect = engine::Ref<gameplay::Ingredient>(item);
        core::EventManager::Instance().TriggerEvent(press);
    }
    /// The last task done, and the drinking over: the reaction has begun.
    void FinishAndReact() {
        core::EventManager::Instance().TriggerEvent(gameplay::GameEvents::OnAllTaskComplete{});
        level.rt().advance(4.2, 0.1);
    }

    testing::LevelRuntime level;
};

std::string Dance(const char* kind, int played) {
    char name[16];
    std::snprintf(name, sizeof name, "%s%02d", kind, played % 3 + 1);
    return name;
}

TEST_F(CharacterReactionsTest, EveryReactionIsReachedByPressingCatalogueItems) {
    struct Case {
        std::vector<std::string> pressed;
        std::string state;  // empty: the next happy or sad dance
        bool happy = false;
    };
    const Case cases[] = {
        {{}, "Drinking"},  // nothing with an effect: the character only drinks
        {{"strawberry"}, "", true},
        {{"broccoli"}, "", false},
        {{"brain"}, "ZombieAgonizing"},
        {{"chili_pepper"}, "OnFire"},
        {{"ice_cube"}, "Frozen"},
        {{"rose"}, "Kiss"},
        {{"gold_coin"}, "RichDance"},
        {{"rotten_egg"}, "Vomit"},
        {{"baked_beans"}, "RunFailToilet"},
        {{"onion"}, "HoldHead"},
        {{"rat_tail"}, "RatSneaking"},
        {{"stinky_cheese"}, "FemaleStanding01"},
        {{"seedling"}, "Flexing"},
        {{"battery"}, "HitByLightning"},
        {{"espresso_bean"}, "TheFlash"},
        // A later item of another kind does not take over from the first.
        {{"chili_pepper", "ice_cube"}, "OnFire"},
        // -1 and then 1 more: a score of exactly 0 is still a sad one.
        {{"broccoli", "broccoli"}, "", false},
    };
    for (const Case& c : cases) {
        std::string expected = c.state;
        if (expected.empty()) {
            expected = c.happy ? Dance("Happy", CharacterEndingHandler::happyCount())
                               : Dance("Sad", CharacterEndingHandler::sadCount());
        }
        SCOPED_TRACE(expected);
        level.Play("");
        for (const auto& key : c.pressed) Press(key);
        FinishAndReact();
        ASSERT_NE(Handler(), nullptr);
        EXPECT_EQ(BodyState(), expected);
        ASSERT_TRUE(Handler()->Glass);
        EXPECT_FALSE(Handler()->Glass->activeSelf()) << "the glass leaves the hand";
    }
}

TEST_F(CharacterReactionsTest, EachDrinkSceneKeepsTheCharacterOutOfSightUntilTheHandOver) {
    for (const char* scene : {kGamePlayScene, kBuffetScene, kRedarScene}) {
        SCOPED_TRACE(scene);
        level.Load(scene);
        auto* handler = Handler();
        ASSERT_NE(handler, nullptr);
        ASSERT_TRUE(handler->EndingCamera);
        EXPECT_FALSE(handler->EndingCamera->isActiveAndEnabled());
        ASSERT_NE(engine::Camera::main(), nullptr);
        EXPECT_EQ(engine::Camera::main()->gameObject().name, "Main Camera");
        EXPECT_EQ(engine::FindObjectsOfType<CharacterEndingHandler>().size(), 1u);
    }
}

}  // namespace
}  // namespace content
