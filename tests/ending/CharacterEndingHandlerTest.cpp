/*
 * Stages the character's ending in a scene built for the purpose: a test puts a leading score into
 * the level, raises the completion event and moves the clock past the four-second wait. The scene
 * is rebuilt on each load, and the fixture's raw pointers refer to the latest one, so tests load
 * first and inspect afterwards. One parameterised test follows a table of expected reactions along
 * a timeline; the others cover dance turns, a repeated event, a reload, destruction and a
 * character with only its body animator set. State switches are read from the log and sounds from
 * a recorder, and both records outlive a reload.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/AutoRotation.h"
#include "core/EventManager.h"
#include "ending/CharacterEndingHandler.h"
#include "ending/GameEndingScoreManager.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/ui/CanvasGroup.h"
#include "gameplay/GameEvents.h"
#include "tests/ending/CharacterTestSupport.h"

namespace ending::testing {
namespace {

using gameplay::EndingType;

const engine::Color kSkin{1, 1, 1, 1};
const engine::Color kGlow{0.5f, 0.5f, 0.5f, 1};
const engine::Color kZombie{0.3f, 0.8f, 0.3f, 1};
const engine::Color kFiring{1, 0.4f, 0.1f, 1};
const engine::Color kRatting{0.5f, 0.45f, 0.4f, 1};
const engine::Color kTree{0.35f, 0.25f, 0.1f, 1};
constexpr float kStartFov = 40;

// The body controller gets its states from this list alone, so a state expected by a test below
// has to appear here too. Idle is what a body shows before it is told to play anything.
const std::vector<std::string> kBodyStates{
    "Idle",      "Drinking",       "Happy01",         "Happy02",  "Happy03",     "Sad01",
    "Sad02",     "Sad03",          "ZombieAgonizing", "OnFire",   "Frozen",      "Kiss",
    "RichDance", "Vomit",          "RunFailToilet",   "HoldHead", "RatSneaking", "FemaleStanding01",
    "Flexing",   "HitByLightning", "TheFlash"};

void RaiseAllTaskComplete() {
    core::EventManager::Instance().TriggerEvent(gameplay::GameEvents::OnAllTaskComplete{});
}

/// A character in a scene of its own: body and head animators, two skins sharing a material with
/// a bystander that is not a skin, every effect and object of the reactions, a main camera and
/// the ending camera, and the level's score manager holding `leader`.
class CharacterEndingTest : public CharacterRuntime {
protected:
    CharacterEndingTest() {
        build = [this] { Build(); };
    }

    // Runs inside the scene load and leaves the first frames to Load(). The pointers it stores
    // belong to the scene being built; copies kept from an earlier load must not be used again.
    void Build() {
        renderers.clear();
        GameObject::Create("EndingScore").AddComponent<GameEndingScoreManager>();

        GameObject& mainCam = GameObject::Create("Main Camera");
        mainCam.tag = "MainCamera";
        mainCam.AddComponent<engine::Camera>()->orthographic = false;

        GameObject& model = GameObject::Create("Model");
        body = model.AddComponent<engine::Animator>().Get();
        body->SetController(Controller(kBodyStates));
        GameObject& headObject = GameObject::Create("Head", model);
        head = headObject.AddComponent<engine::Animator>().Get();
        head->SetController(Controller({"HeadIdle", "RatHead"}));

        // The three renderers hold the same Material object. A handler that coloured it in place
        // would recolour the bystander too, which the later comparisons with `shared` and
        // renderers[2] would reveal.
        shared = std::make_shared<engine::Material>("unlit_color");
        shared->SetColor("_Color", kSkin);
        shared->SetColor("_EmissionColor", kGlow);
        for (const char* name : {"BodySkin", "HairSkin", "Bystander"}) {
            auto renderer = GameObject::Create(name, model).AddComponent<engine::MeshRenderer>();
            renderer->material = shared;
            renderers.push_back(renderer.Get());
        }

        GameObject& handlerObject = GameObject::Create("Character");
        // Returns before the camera, effects and props are made, so endingCamera, glass, spin and
        // the like stay null in this mode. `bare` therefore has to be set before the level is
        // loaded.
        if (bare) {
            handler = handlerObject.AddComponent<CharacterEndingHandler>().Get();
            handler->BodyAnimator = body;
            return;
        }
        GameObject& cameraObject = GameObject::Create("EndingCamera");
        cameraObject.transform().SetPosition({0, 1, -5});
        endingCamera = cameraObject.AddComponent<engine::Camera>().Get();
        endingCamera->orthographic = false;
        endingCamera->fieldOfView = kStartFov;

        GameObject& spinner = GameObject::Create("Spinner");
        spin = spinner.AddComponent<core::AutoRotation>().Get();
        spin->SetEnabled(false);
        glass = &GameObject::Create("Glass", model);
        toilet = &GameObject::Create("ToiletPoint");
        // Same height and depth as the camera at (0, 1, -5): the difference is (5, 0, 0), so a
        // camera turned to this point looks along +x.
        toilet->transform().SetPosition({5, 1, -5});

        GameObject& frost = GameObject::Create("Frost");
        frozen = frost.AddComponent<engine::CanvasGroup>().Get();
        frozen->alpha = 0;
        frost.SetActive(false);

        particles.clear();
        for (const char* name : {"LastTaskEffect", "IceFrozenEffect", "GoldRain", "VFXVomit",
                                 "VFXCrying", "VFXVomitCheese"}) {
            GameObject& o = GameObject::Create(name);
            auto p = o.AddComponent<engine::ParticleSystem>();
            // Off, so that isPlaying() later reflects a request to play and not merely the object
            // being activated.
            p->playOnAwake = false;
            o.SetActive(false);
            particles[name] = p.Get();
        }
        waterRising = &Inactive("WaterRising", {0, -1, 0});
        ratBeard = &Inactive("RatBeard", {0, 0, 0});
        vine = &Inactive("Vine", {0, 0, 0});

        // The handler is added and wired while its object is inactive, so whatever it does on
        // becoming active already finds its references in place.
        handlerObject.SetActive(false);
        handler = handlerObject.AddComponent<CharacterEndingHandler>().Get();
        auto& h = *handler;
        h.EndingCamera = endingCamera;
        h.BodyAnimator = body;
        h.HeadAnimator = head;
        h.AutoRotation = spin;
        h.Glass = Ref<GameObject>(glass);
        h.LockAtToiletPoint = Ref<engine::Transform>(toilet->transform());
        h.CharacterSkins = {renderers[0], renderers[1]};
        h.ColorZombie = kZombie;
        h.ColorFiring = kFiring;
        h.ColorRatting = kRatting;
        h.ColorTree = kTree;
        h.FrozenEffect = frozen;
        h.IceFrozenEffect = particles["IceFrozenEffect"];
        h.GoldRain = particles["GoldRain"];
        h.LastTaskEffect = particles["LastTaskEffect"];
        h.VFXVomit = particles["VFXVomit"];
        h.VFXCrying = particles["VFXCrying"];
        h.VFXVomitCheese = particles["VFXVomitCheese"];
        h.WaterRising = Ref<GameObject>(waterRising);
        h.RatBeard = Ref<GameObject>(ratBeard);
        h.SpeedRotationCheeseVomit = {0, 2, 0};
        h.VineObject = Ref<GameObject>(vine);
        handlerObject.SetActive(true);
    }

    /// The scores are taken once the score manager has started, which clears them.
    void LoadLevel() {
        Load();
        GameEndingScoreManager::Instance()->CurrentEffectScore = leader;
    }

    GameObject& Inactive(const char* name, engine::Vector3 at) {
        GameObject& o = GameObject::Create(name);
        o.transform().SetLocalPosition(at);
        o.SetActive(false);
        return o;
    }

    /// Loads the level with `type` leading, completes the last task with the game paused and
    /// waits for the reaction to be staged.
    void StageWithGamePaused(EndingType type, float score) {
        // The load runs its frames before time is stopped. The function returns right after the
        // event, so the caller has to advance the clock through the wait; with a time scale of 0,
        // that wait can end only if it is counted in real time.
        leader = {type, score};
        LoadLevel();
        engine::Time::SetTimeScale(0);
        RaiseAllTaskComplete();
    }

    // Relies on renderers 0 and 1 being the skins. Each must hold a material other than the shared
    // one and that material must have reached the colour, so a tint applied to the shared object
    // does not pass.
    bool SkinsTinted(engine::Color colour) const {
        for (int i = 0; i < 2; ++i) {
            if (renderers[i]->material == shared) return false;
            if (!Near(renderers[i]->material->GetColor("_Color"), colour)) return false;
        }
        return true;
    }

    static bool Near(engine::Color a, engine::Color b) {
        return std::fabs(a.r - b.r) < 1e-3f && std::fabs(a.g - b.g) < 1e-3f &&
               std::fabs(a.b - b.b) < 1e-3f && std::fabs(a.a - b.a) < 1e-3f;
    }

    gameplay::EffectScore leader;
    bool bare = false;
    CharacterEndingHandler* handler = nullptr;
    engine::Animator* body = nullptr;
    engine::Animator* head = nullptr;
    engine::Camera* endingCamera = nullptr;
    core::AutoRotation* spin = nullptr;
    engine::CanvasGroup* frozen = nullptr;
    GameObject* glass = nullptr;
    GameObject* toilet = nullptr;
    GameObject* waterRising = nullptr;
    GameObject* ratBeard = nullptr;
    GameObject* vine = nullptr;
    std::shared_ptr<engine::Material> shared;
    std::vector<engine::MeshRenderer*> renderers;
    std::map<std::string, engine::ParticleSystem*> particles;
};

enum class Tint { None, Zombie, Firing, Ratting, Tree };

// One expected outcome. An empty `body` means the character stays in Drinking, and `fov` is the
// value after the zoom, equal to kStartFov where the view does not change.
struct Reaction {
    EndingType type;
    float score;
    const char* body;
    const char* head;  // "" keeps the head's idle state
    std::vector<std::string> sounds;
    float fov;
    Tint tint;
    /// Besides LastTaskEffect, which plays in every ending.
    std::vector<std::string> playing;
};

engine::Color TintColour(Tint tint) {
    switch (tint) {
        case Tint::Zombie:
            return kZombie;
        case Tint::Firing:
            return kFiring;
        case Tint::Ratting:
            return kRatting;
        case Tint::Tree:
            return kTree;
        case Tint::None:
            break;
    }
    return kSkin;
}

std::ostream& operator<<(std::ostream& out, const Reaction& r) {
    return out << gameplay::ToString(r.type) << " " << r.score;
}

class ReactionTable : public CharacterEndingTest, public ::testing::WithParamInterface<Reaction> {};

// Checks one table row at 3.9 s and 4.1 s of paused time, either side of the staging, then after
// 0.25 s, 1.25 s and 2.75 s of running game time, to catch zoom and tints both midway and
// finished.
TEST_P(ReactionTable, DrinksAtOnceThenReactsFourRealSecondsLater) {
    const Reaction& r = GetParam();
    StageWithGamePaused(r.type, r.score);
    EXPECT_EQ(StateOf(*body), "Drinking");
    // The effect is told to play at the event, but its object stays inactive until the staging.
    // Hence isPlaying() is true here while activeSelf() is still false at 3.9 s.
    EXPECT_TRUE(particles["LastTaskEffect"]->isPlaying());
    rt.advance(3.9);
    EXPECT_EQ(StateOf(*body), "Drinking") << "nothing is staged before 4 s";
    EXPECT_TRUE(glass->activeSelf());
    EXPECT_FALSE(particles["LastTaskEffect"]->gameObject().activeSelf());
    rt.advance(0.2);

    EXPECT_FALSE(glass->activeSelf());
    EXPECT_TRUE(particles["LastTaskEffect"]->gameObject().activeSelf());
    const std::string bodyState = r.body[0] != 0 ? r.body : "Drinking";
    EXPECT_EQ(StateOf(*body), bodyState);
    EXPECT_EQ(StateOf(*head), r.head[0] != 0 ? r.head : "HeadIdle");
    // Drinking never appears in this list, even when it is the current state, because starting it
    // leaves no line with the prefix PlayedStates() looks for. Order matters: for Ratting the
    // body's RatSneaking comes before the head's RatHead.
    std::vector<std::string> played;
    if (r.body[0] != 0) played.push_back(r.body);
    if (r.head[0] != 0) played.push_back(r.head);
    EXPECT_EQ(PlayedStates(), played);
    EXPECT_EQ(sounds->played, r.sounds);
    for (float v : sounds->volumes) EXPECT_EQ(v, 1);

    // Checked while game time is still stopped, so a black emission here cannot be the result of a
    // tween.
    const bool blackEmission = r.tint == Tint::Ratting || r.tint == Tint::Tree;
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(Near(renderers[i]->material->GetColor("_EmissionColor"),
                         blackEmission ? engine::Color{0, 0, 0, 1} : kGlow))
            << "the emission goes black at once";
    }

    // The staged tweens run in game time.
    engine::Time::SetTimeScale(1);
    // The zoom lasts half a second, so this is its midpoint: the cold ending goes from 40 to 60
    // and should read about 50, the flash from 40 to 90 about 65.
    rt.advance(0.25);
    EXPECT_NEAR(endingCamera->fieldOfView, (kStartFov + r.fov) / 2, 1.5f) << "linear zoom";
    // Now 1.25 s into the tweens: the one-second tints are complete, while the fire tint still has
    // 0.75 s to run and must not match yet.
    rt.advance(1.0);
    if (r.tint != Tint::None) {
        EXPECT_EQ(SkinsTinted(TintColour(r.tint)), r.tint != Tint::Firing)
            << "the fire tint takes 2 s, the others 1 s";
    }
    // At 2.75 s even the fire tint is done, so the checks from here on look at final values.
    rt.advance(1.5);
    EXPECT_NEAR(endingCamera->fieldOfView, r.fov, 1e-3f);
    if (r.tint == Tint::None) {
        for (auto* renderer : renderers) EXPECT_EQ(renderer->material, shared);
    } else {
        EXPECT_TRUE(SkinsTinted(TintColour(r.tint)));
    }
    EXPECT_EQ(renderers[2]->material, shared) << "a renderer that is not a skin keeps its look";
    EXPECT_TRUE(Near(shared->GetColor("_Color"), kSkin));

    // LastTaskEffect was checked above. For the others, the active flag and the playing flag must
    // both agree with the row, so an effect that belongs to another ending is caught as well.
    for (const auto& [name, system] : particles) {
        if (name == "LastTaskEffect") continue;
        bool expected = std::find(r.playing.begin(), r.playing.end(), name) != r.playing.end();
        EXPECT_EQ(system->gameObject().activeSelf(), expected) << name;
        EXPECT_EQ(system->isPlaying(), expected) << name;
    }

    EXPECT_EQ(frozen->gameObject().activeSelf(), r.type == EndingType::Cold);
    EXPECT_FLOAT_EQ(frozen->alpha, r.type == EndingType::Cold ? 1.0f : 0.0f);
    EXPECT_EQ(waterRising->activeSelf(), r.type == EndingType::Crying);
    // The water starts at -1 and ends at 0.3 in the crying ending; in the others it must not have
    // moved.
    EXPECT_NEAR(waterRising->transform().localPosition().y,
                r.type == EndingType::Crying ? 0.3f : -1.0f, 1e-4f);
    for (auto [object, type] :
         {std::pair{ratBeard, EndingType::Ratting}, std::pair{vine, EndingType::TransformTree}}) {
        EXPECT_EQ(object->activeSelf(), r.type == type) << object->name;
        EXPECT_NEAR(object->transform().localScale().x, 1, 1e-4f) << object->name;
    }
    EXPECT_EQ(spin->enabled(), r.type == EndingType::VomitCheese);
    if (r.type == EndingType::VomitCheese) {
        EXPECT_EQ(spin->speed, (engine::Vector3{0, 2, 0}));
    }

    engine::Vector3 forward = endingCamera->transform().TransformDirection({0, 0, 1});
    if (r.type == EndingType::Toilet) {
        EXPECT_NEAR(forward.x, 1, 1e-3f) << "the camera faces the toilet point";
        EXPECT_NEAR(forward.z, 0, 1e-3f);
    } else {
        EXPECT_NEAR(forward.z, 1, 1e-4f);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(EveryEndingType, ReactionTable, ::testing::Values(
    Reaction{EndingType::None, 0, "", "", {}, kStartFov, Tint::None, {}},
    Reaction{EndingType::Normal, 2, "Happy01", "", {"GirlHappy"}, kStartFov, Tint::None, {}},
    Reaction{EndingType::Normal, 0, "Sad01", "", {"Crying"}, kStartFov, Tint::None, {}},
    Reaction{EndingType::Zombie, 1, "ZombieAgonizing", "", {"ZombieTransform"}, kStartFov,
             Tint::Zombie, {}},
    Reaction{EndingType::Hot, 1, "OnFire", "", {"OnFire"}, kStartFov, Tint::Firing, {}},
    Reaction{EndingType::Cold, 1, "Frozen", "", {"Freeze"}, 60, Tint::None, {"IceFrozenEffect"}},
    Reaction{EndingType::Love, 1, "Kiss", "", {"Kissing01"}, kStartFov, Tint::None, {}},
    Reaction{EndingType::Rich, 1, "RichDance", "", {"RainingCoin"}, 55, Tint::None, {"GoldRain"}},
    Reaction{EndingType::Vomit, 1, "Vomit", "", {"Vomit01"}, kStartFov, Tint::None, {"VFXVomit"}},
    Reaction{EndingType::Toilet, 1, "RunFailToilet", "", {}, kStartFov, Tint::None, {}},
    Reaction{EndingType::Crying, 1, "HoldHead", "", {"OnionCrying"}, 60, Tint::None,
             {"VFXCrying"}},
    Reaction{EndingType::Ratting, 1, "RatSneaking", "RatHead", {"RatSneak"}, 60, Tint::Ratting,
             {}},
    Reaction{EndingType::VomitCheese, 1, "FemaleStanding01", "", {"Vomit01"}, 60, Tint::None,
             {"VFXVomitCheese"}},
    Reaction{EndingType::TransformTree, 1, "Flexing", "", {"Transform"}, 60, Tint::Tree, {}},
    Reaction{EndingType::Lightning, 1, "HitByLightning", "", {}, kStartFov, Tint::None, {}},
    Reaction{EndingType::Flash, 1, "TheFlash", "", {}, 90, Tint::None, {}}));
// clang-format on

TEST_F(CharacterEndingTest, DancesOfEachKindTakeTurnsAcrossReloads) {
    struct Step {
        float score;
        const char* state;
    };
    // Scores above zero draw a happy dance, zero and below a sad one, and each kind keeps its own
    // place. Scores 1, 0.5 and 3 give Happy01 to Happy03 although a sad dance falls in between,
    // and the fourth happy score wraps round to Happy01. The sad turns wrap on the last step.
    const std::vector<Step> steps{{1, "Happy01"}, {-1, "Sad01"},  {0.5f, "Happy02"}, {3, "Happy03"},
                                  {0, "Sad02"},   {1, "Happy01"}, {0, "Sad03"},      {0, "Sad01"}};
    for (const Step& step : steps) {
        leader = {EndingType::Normal, step.score};
        LoadLevel();
        RaiseAllTaskComplete();
        rt.advance(4.1);
        EXPECT_EQ(StateOf(*body), step.state) << "score " << step.score;
    }
}

// The second event comes at 2 s, so a second reaction would be due at 6 s; the clock runs to 8 s
// so that it would have shown. The count matters too, since a doubled reaction would use up the
// next dance's turn.
TEST_F(CharacterEndingTest, ASecondCompletionStagesNoSecondReaction) {
    leader = {EndingType::Normal, 1};
    LoadLevel();
    RaiseAllTaskComplete();
    rt.advance(2);
    RaiseAllTaskComplete();
    rt.advance(6);
    EXPECT_EQ(PlayedStates(), std::vector<std::string>{"Happy01"});
    EXPECT_EQ(sounds->played, std::vector<std::string>{"GirlHappy"});
    EXPECT_EQ(CharacterEndingHandler::happyCount(), 1);
}

// The old wait would have ended 2 s after the reload, and 4 s are allowed. The pointers now refer
// to the new scene, while the log and the recorded sounds still cover the old one, so a late
// reaction from either character would be noticed.
TEST_F(CharacterEndingTest, AReloadDuringTheWaitStagesNothing) {
    leader = {EndingType::TransformTree, 1};
    LoadLevel();
    RaiseAllTaskComplete();
    rt.advance(2);
    LoadLevel();
    rt.advance(4);
    EXPECT_TRUE(PlayedStates().empty());
    EXPECT_TRUE(sounds->played.empty());
    EXPECT_EQ(StateOf(*body), "Idle");
    EXPECT_TRUE(glass->activeSelf());
    EXPECT_FALSE(vine->activeSelf());
}

// The rest of the scene stays, so body and ratBeard can still be inspected, but `handler` must not
// be used once its object is destroyed.
TEST_F(CharacterEndingTest, DestroyingTheCharacterDuringTheWaitStagesNothing) {
    leader = {EndingType::Ratting, 1};
    LoadLevel();
    RaiseAllTaskComplete();
    rt.advance(1);
    engine::Destroy(handler->gameObject());
    rt.advance(4);
    EXPECT_TRUE(PlayedStates().empty());
    EXPECT_TRUE(sounds->played.empty());
    EXPECT_FALSE(ratBeard->activeSelf());
    RaiseAllTaskComplete();  // nobody listens any more
    rt.advance(4.1);
    EXPECT_TRUE(PlayedStates().empty());
}

// Steps through the enumeration by number, from 0 up to Flash, reloading each time. Waiting 5.2 s
// leaves more than a second after the staging, so later steps of a reaction also run without a
// camera, skins or effects. None passes because the body is left in Drinking, not Idle.
TEST_F(CharacterEndingTest, EveryEndingPlaysWithOnlyTheBodyAnimatorSet) {
    bare = true;
    for (int t = 0; t <= static_cast<int>(EndingType::Flash); ++t) {
        leader = {static_cast<EndingType>(t), 1};
        LoadLevel();
        RaiseAllTaskComplete();
        rt.advance(5.2);
        EXPECT_NE(StateOf(*body), "Idle") << gameplay::ToString(leader.Type);
    }
    EXPECT_EQ(StateOf(*body), "TheFlash");
}

}  // namespace
}  // namespace ending::testing
