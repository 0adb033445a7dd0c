// The character as scenes place it: every field of the ending handler authored, every state the
// reactions play a real clip whose curves and events land on the figure.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/AutoRotation.h"
#include "core/EventManager.h"
#include "ending/CharacterEndingHandler.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "gameplay/GameEvents.h"
#include "tests/content/character/CharacterTestSupport.h"

namespace content::character {
namespace {

using engine::Animator;

// Searches the first layer only and returns null when no state has the name, so callers assert on
// the result before using it.
const engine::AnimatorState* FindState(const Animator& animator, const std::string& name) {
    for (const auto& state : animator.controller()->layers()[0].states) {
        if (state.name == name) return &state;
    }
    return nullptr;
}

// A multiset keeps repeats, which matters for "HitByLightning": its clip calls Electric twice, and
// a plain set would hide the loss of one. Order and timing of the events are not compared.
std::multiset<std::string> EventsOf(const engine::AnimatorState& state) {
    std::multiset<std::string> out;
    for (const auto& e : state.clip->events()) out.insert(e.function);
    return out;
}

TEST(CharacterRigTest, EveryStateTheReactionsPlayIsAClipWithItsEvents) {
    testing::CharacterRuntime world;
    CharacterView view = world.Stage();
    Animator& body = *view.handler->BodyAnimator;
    struct Case {
        const char* state;
        std::multiset<std::string> events;
    };
    // An empty set is a demand too: that clip must carry no events at all. Adding or removing an
    // event on a clip means updating its row here.
    const std::vector<Case> cases{
        {"Drinking", {"PlayDrinkSound", "StopDrinkSound"}},
        {"DrinkHoldGlass", {}},
        {"Happy01", {}},
        {"Happy02", {}},
        {"Happy03", {}},
        {"Sad01", {}},
        {"Sad02", {}},
        {"Sad03", {}},
        {"ZombieAgonizing", {}},
        {"OnFire", {}},
        {"Frozen", {}},
        {"Kiss", {}},
        {"RichDance", {}},
        {"Vomit", {"PlayLavaExplosionSound"}},
        {"RunFailToilet", {"FartSound"}},
        {"HoldHead", {}},
        {"RatSneaking", {}},
        {"FemaleStanding01", {"PlayLavaExplosionSound"}},
        {"Flexing", {}},
        {"HitByLightning", {"Electric", "Electric"}},
        {"TheFlash", {"FlashSpeed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        const engine::AnimatorState* state = FindState(body, c.state);
        ASSERT_NE(state, nullptr);
        ASSERT_NE(state->clip, nullptr);
        EXPECT_GT(state->clipLength(), 0.1f);
        EXPECT_FALSE(state->clip->tracks().empty());
        EXPECT_EQ(EventsOf(*state), c.events);
    }
    // The reactions loop, so a screenshot at any moment shows one; the drinking and the run to
    // the toilet play once.
    EXPECT_FALSE(FindState(body, "Drinking")->loops());
    EXPECT_FALSE(FindState(body, "RunFailToilet")->loops());
    EXPECT_TRUE(FindState(body, "ZombieAgonizing")->loops());
    // Nothing has been played yet, so this is the state that staging leaves the body in: holding
    // the glass.
    EXPECT_EQ(body.GetCurrentAnimatorStateInfo(0).IsName("DrinkHoldGlass"), true);

    Animator& head = *view.handler->HeadAnimator;
    EXPECT_TRUE(head.HasState(0, "RatHead"));
    // The face's animator is not reached through the handler, so it is looked up by its path in
    // the model. Renaming a part along that path breaks this lookup.
    const Animator* face = view.model->transform()
                               .Find("Rig/Torso/Neck/Head/Face")
                               ->gameObject()
                               .GetComponent<Animator>();
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->HasState(0, "Blink"));
}

TEST(CharacterRigTest, EveryClipAnimatesPartsThatExistAndCallsOperationsThatExist) {
    testing::CharacterRuntime world;
    // Capturing starts before staging, so complaints made while the character is built are caught
    // as well.
    engine::LogCapture log;
    CharacterView view = world.Stage();
    Animator& body = *view.handler->BodyAnimator;
    Animator& head = *view.handler->HeadAnimator;
    head.Play("RatHead");
    for (const auto& state : body.controller()->layers()[0].states) {
        body.Play(state.name);
        // Runs 0.1 s past the end of each clip, so that events placed near its end are reached
        // too.
        world.rt.advance(state.clipLength() + 0.1);
    }
    for (const auto& line : log.Lines()) {
        // The text marks the animator's own complaints, such as a part or operation that cannot be
        // found. Other log lines are allowed.
        EXPECT_EQ(line.text.find("Animator on"), std::string::npos) << line.text;
    }
}

TEST(CharacterRigTest, TheHandlersFieldsAreAllAuthored) {
    testing::CharacterRuntime world;
    CharacterView view = world.Stage();
    ending::CharacterEndingHandler& h = *view.handler;
    EXPECT_TRUE(h.EndingCamera && h.BodyAnimator && h.HeadAnimator && h.AutoRotation && h.Glass &&
                h.LockAtToiletPoint && h.FrozenEffect && h.IceFrozenEffect && h.GoldRain &&
                h.LastTaskEffect && h.VFXVomit && h.VFXCrying && h.VFXVomitCheese &&
                h.WaterRising && h.RatBeard && h.VineObject);
    EXPECT_FALSE(h.EndingCamera->orthographic);
    EXPECT_EQ(h.EndingCamera.Get(), view.camera.Get());
    EXPECT_NE(h.BodyAnimator.Get(), h.HeadAnimator.Get());
    EXPECT_FALSE(h.AutoRotation->enabled());
    EXPECT_GT(h.SpeedRotationCheeseVomit.Magnitude(), 0);
    // White is the tint that changes nothing when multiplied with the skin, so a white field would
    // leave its reaction without a visible colour.
    for (engine::Color c : {h.ColorZombie, h.ColorFiring, h.ColorRatting, h.ColorTree}) {
        EXPECT_NE(c, engine::Color::white());
    }

    // Skins: the head, torso, arms, legs and lids, each with a material of its own.
    ASSERT_GE(h.CharacterSkins.size(), 8u);
    // Collects material addresses. If two of eight skins shared one material the set would hold
    // seven, and tinting one skin would also tint the other.
    std::set<const engine::Material*> materials;
    for (const auto& skin : h.CharacterSkins) {
        ASSERT_TRUE(skin);
        ASSERT_NE(skin->material, nullptr);
        EXPECT_TRUE(skin->material->HasProperty("_Color"));
        materials.insert(skin->material.get());
    }
    EXPECT_EQ(materials.size(), h.CharacterSkins.size());

    // What the reactions turn on starts off; the last task's sparkles wait to be played.
    for (const engine::GameObject* o :
         {&h.IceFrozenEffect->gameObject(), &h.GoldRain->gameObject(), &h.VFXVomit->gameObject(),
          &h.VFXCrying->gameObject(), &h.VFXVomitCheese->gameObject(), h.WaterRising.Get(),
          h.RatBeard.Get(), h.VineObject.Get(), &h.FrozenEffect->gameObject()}) {
        // Looks at the object's own flag, not its parents', so an effect that is hidden merely
        // because something above it is off does not pass.
        EXPECT_FALSE(o->activeSelf()) << o->name;
    }
    // Unlike the effects above, this object must be active with all its parents, yet not playing,
    // so that a call to play is enough to show it.
    EXPECT_TRUE(h.LastTaskEffect->gameObject().activeInHierarchy());
    EXPECT_FALSE(h.LastTaskEffect->isPlaying());
    EXPECT_EQ(h.FrozenEffect->alpha, 0);
    EXPECT_TRUE(h.Glass->activeInHierarchy());
}

TEST(CharacterRigTest, AHiddenViewShowsItselfAndDrinksWhenTheLastTaskCompletes) {
    testing::CharacterRuntime world;
    CharacterView view;
    // Builds the character directly inside the scene's build callback instead of through Stage,
    // because this test needs the view as it is first made: hidden, with its camera off.
    world.rt.runtime().LoadSceneNow(
        {"Level", "", -1, [&](engine::Scene&) { view = BuildCharacter(); }});
    // Gives the new scene's components a frame to start up before the event is sent.
    world.rt.frame();
    EXPECT_FALSE(view.visible());
    EXPECT_FALSE(view.camera->enabled());
    core::EventManager::Instance().TriggerEvent(gameplay::GameEvents::OnAllTaskComplete{});
    world.rt.frame();
    EXPECT_TRUE(view.visible());
    EXPECT_TRUE(view.handler->BodyAnimator->GetCurrentAnimatorStateInfo(0).IsName("Drinking"));
    // Hiding must switch the camera off again as well.
    view.SetVisible(false);
    EXPECT_FALSE(view.camera->enabled());
}

TEST(CharacterRigTest, TheEyesBlinkEveryFewSecondsAndOpenAgain) {
    testing::CharacterRuntime world;
    CharacterView view = world.Stage();
    const engine::Transform& lid =
        *view.model->transform().Find("Rig/Torso/Neck/Head/Face/EyesOpen/LidL");
    int closings = 0;
    int shutFrames = 0;
    bool closed = false;
    // 480 steps of a sixtieth of a second make eight seconds of game time, however fast the test
    // itself runs.
    for (int f = 0; f < 60 * 8; ++f) {
        world.rt.frame(1.0 / 60);
        // The lid closes by growing in height, so a y scale above 0.8 counts as shut.
        const bool shut = lid.localScale().y > 0.8f;
        // Counts only the change from open to shut, so a blink lasting several frames is one
        // closing; shutFrames gathers its length separately.
        if (shut && !closed) ++closings;
        shutFrames += shut;
        closed = shut;
    }
    // A blink every 2 to 3.5 s: two to four in eight seconds, each over in a few frames.
    EXPECT_GE(closings, 2);
    EXPECT_LE(closings, 4);
    // Allows eight frames, about 0.13 s, per blink on average. Lids that stuck shut would go far
    // over this.
    EXPECT_LE(shutFrames, closings * 8);
}

}  // namespace
}  // namespace content::character
