/*
 * Runs the liquid sandbox without a window, puts one prop at a time on its shelf and steps frames
 * until that prop shows its effect. The fixture builds the scene and offers helpers that look
 * through the current prop and queue input. A table pairs each prop with an optional opening
 * action and a condition polled after every frame, and one parameterised test drives all of its
 * rows. A separate test presses P to walk the shelf through the props and back to empty. Start has
 * to run before any other helper, since it sets the input and shelf pointers they use.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/props/Props.h"
#include "content/scenes/LiquidLab.h"
#include "content/scenes/LiquidLabShelf.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/graphics/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/testing/TestRuntime.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "gameplay/props/ActionDispatcher.h"
#include "gameplay/props/ApplyPhysicsForceManager.h"
#include "gameplay/props/DecoratorManager.h"
#include "gameplay/props/GeneratorController.h"
#include "gameplay/props/LavaEvents.h"
#include "gameplay/props/Mover.h"
#include "gameplay/props/Rotation.h"
#include "gameplay/props/SimpleRotation.h"
#include "liquid/Hydrell_Spawner.h"
#include "liquid/MetaballParticleClass.h"

namespace content {
namespace {

using engine::GameObject;
using engine::InputEvent;
using engine::KeyCode;
using engine::Vector2;
using props::PropKind;

/// The sandbox as a person starts it, without the opening pour, with a prop on the shelf. Public,
/// so the table of cases below can act and look through it.
class LiquidLabShelfTest : public ::testing::Test {
public:
    // Screen size, content root and the input, UI and audio systems are set up before the scene is
    // built on top of them. Passing nullopt leaves the shelf empty. The closing frame lets the new
    // scene run once before a test acts on it.
    void Start(std::optional<PropKind> kind) {
        engine::Screen::SetSize(1280, 720);
        engine::Application::SetContentRoot(std::string(MIXSIP_SOURCE_DIR) + "/content");
        input = &engine::InputSystem::Install();
        engine::UiSystem::Install();
        engine::AudioSystem::Install(engine::AudioOutput::Null);
        LiquidLabSettings settings;
        settings.introPourSeconds = 0;
        settings.shelf = kind;
        BuildLiquidLab(rt.scene(), settings);
        shelf = GameObject::Find("LiquidLab")->GetComponent<LiquidLabShelf>();
        rt.frame();
    }

    // Needs a prop on the shelf: CurrentObject is null while the shelf is empty, so the helpers
    // built on this one are for use after a prop was chosen.
    GameObject& Prop() { return *shelf->CurrentObject(); }
    template <class T>
    T& Part() {
        T* part = Prop().GetComponentInChildren<T>();
        EXPECT_NE(part, nullptr);
        return *part;
    }
    template <class T>
    std::vector<T*> Parts() {
        return Prop().GetComponentsInChildren<T>();
    }
    // Pointer events carry screen positions, so world points go through the main camera. The
    // result holds for the camera's present view and must be worked out anew once the view
    // changes.
    Vector2 ScreenOf(Vector2 world) {
        engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
    Vector2 PropAt(Vector2 offset) {
        engine::Vector3 p = Prop().transform().position();
        return {p.x + offset.x, p.y + offset.y};
    }
    void Send(const InputEvent& e) { input->Queue(e); }
    // Recounts on each call over all spawners under the prop. Slots without a particle and drops
    // that are not active do not count, so the size of the list alone would say too much.
    int LiveParticles() {
        int n = 0;
        for (auto* spawner : Parts<liquid::Hydrell_Spawner>()) {
            for (int i = 0; i < static_cast<int>(spawner->WaterDropsObjects.size()); ++i) {
                liquid::MetaballParticleClass* p = spawner->ParticleAt(i);
                n += p != nullptr && p->Active() ? 1 : 0;
            }
        }
        return n;
    }

    engine::testing::TestRuntime rt;
    engine::InputSystem* input = nullptr;
    engine::Ref<LiquidLabShelf> shelf;
    // Stays true once steam was seen in some frame, as steam and the tenth removed drop need not
    // fall in the same frame.
    bool sawSteam = false;
    /// Where each live drop was last seen, and how old it was.
    std::map<const void*, std::pair<engine::Vector3, float>> lastSeen;
    int removed = 0;
};

// A row gives a time limit, not a running time: the test ends at the first frame where done holds.
struct ShelfCase {
    PropKind kind;
    float seconds;
    /// What the player does at the start.
    std::function<void(LiquidLabShelfTest&)> act;
    /// Checked every frame; the case passes once it held at some frame.
    std::function<bool(LiquidLabShelfTest&)> done;
};

// A test of its own is needed for access to the fixture's helpers.
class ShelfPropTest : public LiquidLabShelfTest, public ::testing::WithParamInterface<ShelfCase> {};

TEST_P(ShelfPropTest, RunsHeadlessWithoutErrorsAndDoesItsThing) {
    const ShelfCase& c = GetParam();
    // Capturing starts before the scene is built, so errors logged during set-up fail the test as
    // well as those from later frames.
    engine::LogCapture log;
    Start(c.kind);
    ASSERT_EQ(shelf->Current(), c.kind);
    if (c.act) c.act(*this);
    bool did = false;
    // At 60 frames to the second, a limit of 4 s allows 240 frames.
    const int frames = static_cast<int>(c.seconds * 60);
    for (int i = 0; i < frames && !did; ++i) {
        rt.frame();
        did = c.done(*this);
    }
    EXPECT_TRUE(did) << props::PropName(c.kind) << " did not do its thing in " << c.seconds << " s";
    for (const auto& line : log.Lines())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

const ShelfCase kShelfCases[] = {
    {PropKind::JetCannon, 4,
     [](LiquidLabShelfTest& t) { t.Send(InputEvent::KeyDown(KeyCode::UpArrow)); },
     [](LiquidLabShelfTest& t) {
         // The jets' recoil lifts the seesaw off its fulcrum.
         auto& cannon = t.Part<gameplay::ApplyPhysicsForceManager>();
         // Both have to hold in the same frame: more than 20 live drops, and the body moving
         // upwards faster than 0.2.
         return t.LiveParticles() > 20 && cannon.rb->velocity().y > 0.2f;
     }},
    {PropKind::LavaPool, 8, nullptr,
     [](LiquidLabShelfTest& t) {
         // A single active drop that has frozen is enough.
         for (auto* spawner : t.Parts<liquid::Hydrell_Spawner>()) {
             for (int i = 0; i < static_cast<int>(spawner->WaterDropsObjects.size()); ++i) {
                 liquid::MetaballParticleClass* p = spawner->ParticleAt(i);
                 if (p != nullptr && p->Active() && p->GetFreeze()) return true;  // rock
             }
         }
         return false;
     }},
    {PropKind::Paddle, 3, nullptr,
     [](LiquidLabShelfTest& t) {
         const float z = t.Part<gameplay::Rotation>().transform().localEulerAngles().z;
         return z > 136 && t.LiveParticles() > 10;
     }},
    {PropKind::TippingBucket, 10, nullptr,
     [](LiquidLabShelfTest& t) { return t.Part<gameplay::SimpleRotation>().angle > 60; }},
    {PropKind::PlateConveyor, 4, nullptr,
     [](LiquidLabShelfTest& t) {
         // The plate that started at -8 has wrapped to the right end.
         for (const auto& plate : t.Part<gameplay::Mover>().Plates)
             if (plate && plate->transform().position().x > 10) return true;
         return false;
     }},
    {PropKind::PaintPourer, 3,
     [](LiquidLabShelfTest& t) {
         // No release is ever sent, so the pointer stays down for the whole case. The press lands
         // 2 to the left of the prop and 2 above it.
         t.Send(InputEvent::PointerDown(0, t.ScreenOf(t.PropAt({-2, 2}))));
     },
     [](LiquidLabShelfTest& t) { return t.LiveParticles() > 15; }},
    {PropKind::Hose, 3,
     [](LiquidLabShelfTest& t) {
         t.Send(InputEvent::PointerDown(0, t.ScreenOf(t.PropAt({-6, 6}))));
     },
     [](LiquidLabShelfTest& t) { return t.LiveParticles() > 15; }},
    {PropKind::Stirrer, 1,
     [](LiquidLabShelfTest& t) {
         // This target is a fixed world point, not an offset from the prop; the check below
         // expects the body within 0.1 of it on both axes.
         t.Send(InputEvent::PointerDown(0, t.ScreenOf({0, -4})));
     },
     [](LiquidLabShelfTest& t) {
         const auto at = t.Part<engine::Rigidbody2D>().transform().position();
         return std::abs(at.x) < 0.1f && std::abs(at.y + 4) < 0.1f;
     }},
    {PropKind::Drain, 8, nullptr,
     [](LiquidLabShelfTest& t) {
         // Drops that vanish at the grate or on the hot plate, long before their life is over,
         // and steam over the plate.
         for (auto* steam : t.Parts<engine::ParticleSystem>()) t.sawSteam |= steam->IsAlive();
         const auto grate = t.Prop().transform().Find("Grate")->position();
         const auto plate = t.Prop().transform().Find("HotPlate")->position();
         for (auto* spawner : t.Parts<liquid::Hydrell_Spawner>()) {
             for (int i = 0; i < static_cast<int>(spawner->WaterDropsObjects.size()); ++i) {
                 liquid::MetaballParticleClass* p = spawner->ParticleAt(i);
                 if (p == nullptr) continue;
                 const auto at = p->transform().position();
                 // Looked up before the map is changed, so an inactive drop that still has an
                 // entry is one that went away since it was last seen active.
                 auto seen = t.lastSeen.find(p);
                 if (p->Active()) {
                     t.lastSeen[p] = {at, p->delta};
                 } else if (seen != t.lastSeen.end()) {
                     const auto [was, age] = seen->second;
                     // Judged by the last active position and age, not by where the inactive drop
                     // is now. A drop last seen 1.5 from the grate at age 3 adds one; at age 5 it
                     // adds nothing, since it may simply have run out its life.
                     for (const auto& sink : {grate, plate})
                         t.removed += (was - sink).Magnitude() < 2 && age < 4 ? 1 : 0;
                     // Without this the same disappearance would be counted again in each later
                     // frame. A drop that becomes active again gets a new entry.
                     t.lastSeen.erase(seen);
                 }
             }
         }
         return t.sawSteam && t.removed >= 10;
     }},
    {PropKind::ScoreBasket, 12, nullptr,
     [](LiquidLabShelfTest& t) {
         // The label must show the same number as the score, so a score that rises without its
         // text being updated does not pass.
         auto& scorer = t.Part<gameplay::ActionDispatcher>();
         return scorer.score > 0 && scorer.TextScore->text == std::to_string(scorer.score);
     }},
    {PropKind::WaterWheel, 6, nullptr,
     [](LiquidLabShelfTest& t) {
         auto& generator = t.Part<gameplay::GeneratorController>();
         return generator.battery > 1 &&
                generator._text2->text != gameplay::GeneratorController::RpmText(0);
     }},
};

// Test names come from the prop names, which therefore have to be unique and made of characters
// that GoogleTest accepts in a name.
INSTANTIATE_TEST_SUITE_P(EveryProp, ShelfPropTest, ::testing::ValuesIn(kShelfCases),
                         [](const auto& param) { return props::PropName(param.param.kind); });

TEST_F(LiquidLabShelfTest, PCyclesThroughEveryPropAndBackToAnEmptyShelf) {
    Start(std::nullopt);
    engine::Text* line = GameObject::Find("Shelf")->GetComponent<engine::Text>();
    rt.frame();
    EXPECT_EQ(line->text, "Shelf: empty   (P: a prop)");
    // Taken before any prop is shown, as the reference for the view after the last press.
    const float emptyView = engine::Camera::main()->orthographicSize;
    for (PropKind kind : props::AllProps()) {
        // Press and release go into separate frames, so that the next round's P is a new press and
        // not a key still held.
        Send(InputEvent::KeyDown(KeyCode::P));
        rt.frame();
        Send(InputEvent::KeyUp(KeyCode::P));
        rt.frame();
        ASSERT_EQ(shelf->Current(), kind);
        EXPECT_EQ(line->text, "Shelf: " + props::PropName(kind) + "   (P: next)");
        // The prop is in view beside the glass.
        const auto at = Prop().transform().position();
        const auto seen = engine::Camera::main()->WorldToViewportPoint(at);
        EXPECT_TRUE(seen.x >= 0 && seen.x <= 1 && seen.y >= 0 && seen.y <= 1)
            << props::PropName(kind);
    }
    // One press beyond the last prop leads to the empty shelf, not straight back to the first
    // prop.
    Send(InputEvent::KeyDown(KeyCode::P));
    rt.frame();
    rt.frame();
    EXPECT_FALSE(shelf->Current().has_value());
    EXPECT_EQ(shelf->CurrentObject(), nullptr);
    EXPECT_NEAR(engine::Camera::main()->orthographicSize, emptyView, 1e-3f)
        << "an empty shelf gives the glass its view back";
    for (PropKind kind : props::AllProps())
        EXPECT_EQ(GameObject::Find(props::PropName(kind)), nullptr) << "old props are removed";
}

}  // namespace
}  // namespace content
