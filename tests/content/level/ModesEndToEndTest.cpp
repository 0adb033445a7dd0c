// Each of the home screen's four modes played to the character's reaction with pointer and key
// input only, on the test clock: the items pressed steer what the character does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/level/LevelAutoplay.h"
#include "content/scenes/Buffet.h"
#include "content/scenes/GamePlay.h"
#include "content/scenes/GamePlayInterface.h"
#include "content/scenes/Redar.h"
#include "ending/CharacterEndingHandler.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "gameplay/GameGlobalStatic.h"
#include "gameplay/ManagerGameDontDestroy.h"
#include "gameplay/SaveManager.h"
#include "liquid/Hydrell_Spawner.h"
#include "tests/content/scenes/GamePlayTestSupport.h"

namespace content::level {
namespace {

// Plays each mode up to the character's reaction, then plays it again through its reset button.
// LevelAutoplay acts on the plan while the RunUntil condition records each change of the body's
// animation state and watches whether the ending camera comes on too early. Afterwards the
// recorded states must equal the listed ones exactly, the view must have passed to the ending
// camera and the level's controls must be gone. Only then is the reset tapped, since it reloads
// the scene that those checks look at.
struct Mode {
    const char* name;
    AutoplayPlan plan;
    const char* scene;
    /// The body's states, in order (repeats dropped): it holds the glass up until it drinks.
    std::vector<std::string> states;
    /// The button that plays the mode again, and whether it waits past the reaction's start.
    const char* reset;
    bool resetLater;
};

// Toppings are given by key rather than by number, because the reaction under test depends on
// which item is pressed. Fields not set here keep AutoplayPlan's defaults.
AutoplayPlan Plan(const char* mode, const char* recipe, std::vector<std::string> toppings) {
    AutoplayPlan plan;
    plan.mode = mode;
    plan.recipe = recipe;
    plan.toppingKeys = std::move(toppings);
    plan.pourSeconds = 1;
    plan.playSeconds = 0.5f;
    return plan;
}

class ModesEndToEndTest : public ::testing::TestWithParam<Mode> {
protected:
    static std::string Dump(const LevelAutoplay& autoplay) {
        std::string text;
        for (const auto& line : autoplay.journal()) text += line + "\n";
        return text;
    }
    // Gives the first object of that name that is active along with its parents. A hidden control
    // and one that does not exist both give null, so callers can treat them alike as not shown.
    static engine::RectTransform* Shown(const std::string& name) {
        for (auto* rect : engine::FindObjectsOfType<engine::RectTransform>()) {
            if (rect->gameObject().name == name && rect->gameObject().activeInHierarchy()) {
                return rect;
            }
        }
        return nullptr;
    }
    // Reads the state on the body animator's layer 0. It is empty while there is no handler or no
    // animator, and the sampling loop skips empty answers.
    static std::string BodyState() {
        auto* handler = engine::FindObjectOfType<ending::CharacterEndingHandler>();
        if (handler == nullptr || !handler->BodyAnimator) return {};
        return handler->BodyAnimator->GetCurrentAnimatorStateInfo(0).name;
    }

    // A new runtime for each mode, as GoogleTest builds the fixture afresh for every parameter.
    testing::LevelRuntime level;
};

TEST_P(ModesEndToEndTest, FromTheHomeScreenToTheReactionOfTheItemsPressed) {
    const Mode& mode = GetParam();
    LevelAutoplay& autoplay = LevelAutoplay::Begin(mode.plan);
    std::vector<std::string> seen;
    bool viewWhileMaking = false;
    ASSERT_TRUE(level.rt().RunUntil(
        [&] {
            const std::string state = BodyState();
            // Stores a state only when it differs from the last one: Drinking, Drinking, OnFire
            // becomes Drinking, OnFire. A state that came back later would be stored again and
            // fail the comparison.
            if (!state.empty() && (seen.empty() || seen.back() != state)) {
                seen.push_back(state);
            }
            auto* handler = engine::FindObjectOfType<ending::CharacterEndingHandler>();
            const int task = CurrentLevelTask();
            // A negative task means no level step is under way, and the kEndingHint step is the
            // one during which the ending camera may be on. In any other step an active ending
            // camera is remembered as a failure.
            if (task >= 0 && task != level_names::kEndingHint && handler != nullptr &&
                handler->EndingCamera && handler->EndingCamera->isActiveAndEnabled()) {
                viewWhileMaking = true;
            }
            // Asked last, so the frame on which the play finishes has been sampled too.
            return autoplay.finished();
        },
        60 * 120))
        << Dump(autoplay);
    // Checked apart from the wait above, because a play can also finish with another outcome.
    ASSERT_EQ(autoplay.outcome(), LevelAutoplay::Outcome::DrinkComplete) << Dump(autoplay);

    EXPECT_EQ(level.ActiveScene(), mode.scene);
    EXPECT_EQ(gameplay::GameGlobalStatic::CurrentGameMode(), mode.plan.mode);
    EXPECT_EQ(seen, mode.states) << Dump(autoplay);
    // The reaction is the last of the listed states, so the autoplay's own report must agree with
    // what was sampled from the animator.
    EXPECT_EQ(autoplay.reaction(), mode.states.back());
    EXPECT_FALSE(viewWhileMaking) << "the character is out of sight while the drink is made";
    auto* handler = engine::FindObjectOfType<ending::CharacterEndingHandler>();
    ASSERT_NE(handler, nullptr);
    ASSERT_TRUE(handler->EndingCamera);
    EXPECT_TRUE(handler->EndingCamera->isActiveAndEnabled()) << "the reaction is in view";
    for (auto* camera : engine::FindObjectsOfType<engine::Camera>(true)) {
        if (camera->gameObject().name != "Main Camera") continue;
        EXPECT_FALSE(camera->isActiveAndEnabled()) << "the level's view is gone behind the fade";
    }

    // The buffet's table went with the valves: only the level's own liquids are left.
    for (auto* spawner : engine::FindObjectsOfType<liquid::Hydrell_Spawner>()) {
        // A spawner with no parent counts as left over, and the null test also guards the name
        // lookup.
        const engine::Transform* parent = spawner->transform().parent();
        EXPECT_TRUE(parent != nullptr && parent->gameObject().name == "Liquids")
            << spawner->gameObject().name << " still runs";
    }
    // Each of these may be hidden or destroyed; Shown gives null for both.
    for (const char* control : {level_names::kValve, "PreviousLiquid", "NextLiquid"}) {
        EXPECT_EQ(Shown(control), nullptr) << control << " stays over the character";
    }

    // Playing again: the mode's own reset reloads its scene, counting a new play.
    EXPECT_EQ(Shown(mode.reset) == nullptr, mode.resetLater);
    engine::RectTransform* reset = nullptr;
    // The condition stores the button as it looks for it, so reset is set once the wait succeeds.
    // Where the button is already showing this holds at once.
    ASSERT_TRUE(
        level.rt().RunUntil([&] { return (reset = Shown(mode.reset)) != nullptr; }, 60 * 4));
    // Read just before the tap, so the one extra play can only come from the reset and not from
    // the first run.
    const int plays = gameplay::SaveManager::GetPlayTimes();
    level.Tap(*reset);
    // Gives the tap and the scene load time to happen. The scene's name is the same before and
    // after, so it is the play count that shows the reload took place.
    level.rt().advance(0.2);
    EXPECT_EQ(level.ActiveScene(), mode.scene);
    EXPECT_EQ(gameplay::SaveManager::GetPlayTimes(), plays + 1);
}

// Each entry differs from the others in mode, topping and final state, while the first two states
// are the same throughout: the glass is held, then drunk from.
INSTANTIATE_TEST_SUITE_P(
    Modes, ModesEndToEndTest,
    ::testing::Values(Mode{"NormalWithAChilliCatchesFire",
                           Plan("normal", "ocean_splash", {"chili_pepper"}),
                           kGamePlayScene,
                           {"DrinkHoldGlass", "Drinking", "OnFire"},
                           level_names::kReset,
                           false},
                      Mode{"DrinkWithAnIceCubeFreezes",
                           [] {
                               // Plan has no parameter for tilting by drag, so a lambda called on
                               // the spot builds the plan and switches it on. This is the one
                               // entry that drinks by dragging the glass.
                               AutoplayPlan plan = Plan("drink", "berry_cooler", {"ice_cube"});
                               plan.tiltByDrag = true;
                               return plan;
                           }(),
                           kGamePlayScene,
                           {"DrinkHoldGlass", "Drinking", "Frozen"},
                           level_names::kReset,
                           false},
                      // The brain is locked: its rewarded unlock is played through on the way.
                      Mode{"BuffetWithABrainTurnsZombie",
                           Plan("buffet", "", {"brain"}),
                           kBuffetScene,
                           {"DrinkHoldGlass", "Drinking", "ZombieAgonizing"},
                           level_names::kReset,
                           false},
                      Mode{"TrollWithAnOnionCries",
                           Plan("redar", "", {"onion"}),
                           kRedarScene,
                           {"DrinkHoldGlass", "Drinking", "HoldHead"},
                           level_names::kReset,
                           true}),
    [](const ::testing::TestParamInfo<Mode>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace content::level
