/*
 * Exercises the props that react to poured liquid inside a running headless scene. The drain test
 * lets physics carry the drops into a collider, while the lava, hot plate and scoring tests call
 * the handlers directly with chosen objects, so their results do not depend on where drops happen
 * to fly. Removal shows as a drop's Active() turning false, and the drop can still be read
 * afterwards. Settings such as drop count, life time and steam lists are filled in before the
 * frames or calls that use them.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Text.h"
#include "gameplay/props/ActionDispatcher.h"
#include "gameplay/props/DeleteParticles.h"
#include "gameplay/props/DeleteTriggerBoundingBox.h"
#include "gameplay/props/LavaColorPicker.h"
#include "gameplay/props/LavaEvents.h"
#include "tests/gameplay/props/PropTestSupport.h"

namespace gameplay::proptest {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Ref;

// Compares the four channels exactly, with no tolerance. That suits props that assign a listed
// colour whole: a blend halfway between two listed colours would match neither.
bool SameColor(Color a, Color b) {
    return std::tie(a.r, a.g, a.b, a.a) == std::tie(b.r, b.g, b.b, b.a);
}

/// A steam puff that is not playing yet, under `parent`.
Ref<engine::ParticleSystem> Steam(GameObject& parent) {
    auto steam = GameObject::Create("Steam", parent).AddComponent<engine::ParticleSystem>();
    // Off, so that a later isPlaying() can only be the work of the handler under test.
    steam->playOnAwake = false;
    steam->looping = false;
    steam->duration = 0.5f;
    return steam;
}

// The drain's box is centred at y -4 and is 1 high, so its top lies at -3.5. The ball, of radius
// 0.4, starts at y -2 and would come to rest near -3.1. Ending below -2.5 shows that it fell, and
// activeSelf() that the drain spared it.
TEST_F(PropTest, DeleteParticlesDrainsPouredLiquidButNotOtherBodies) {
    GameObject& drain = rt.Create("Drain");
    drain.transform().SetPosition({0, -4, 0});
    drain.AddComponent<engine::BoxCollider2D>()->SetSize({12, 1});
    drain.AddComponent<DeleteParticles>();
    GameObject& ball = rt.Create("Ball");
    ball.transform().SetPosition({3, -2, 0});
    ball.AddComponent<engine::Rigidbody2D>();
    ball.AddComponent<engine::CircleCollider2D>()->SetRadius(0.4f);

    liquid::Hydrell_Spawner& pour = Spawner("Pour", {0, 2});
    pour.LifeTime = -1;  // only the drain may end a drop
    pour.Loop = false;
    pour.Spawn();
    // The peak is recorded because the final count is zero. Without it, a spawner that never
    // poured would pass as fully drained.
    int most = 0;
    for (int i = 0; i < 240; ++i) {
        rt.frame();
        most = std::max(most, Live(pour));
    }
    EXPECT_GE(most, 3);
    EXPECT_EQ(Live(pour), 0) << "every drop that reached the drain is gone";
    EXPECT_TRUE(ball.activeSelf());
    EXPECT_LT(ball.transform().position().y, -2.5f);
}

// Forty picks make a missed colour very unlikely. With even, independent picks among three
// colours, the chance of never seeing a given one is (2/3)^40, below one in a million.
TEST_F(PropTest, LavaColorPickerFlickersAmongItsColoursTenTimesASecond) {
    liquid::Hydrell_Spawner& lava = Spawner("Lava");
    // Copied by value, since FillColor itself is overwritten by the picks.
    const Color authored = lava.FillColor;
    auto& picker = *rt.Create("Picker").AddComponent<LavaColorPicker>();
    picker.Spawner = lava;
    const std::vector<Color> colors = {{1, 0.2f, 0, 1}, {1, 0.5f, 0, 1}, {0.9f, 0.1f, 0.05f, 1}};
    picker.Colors = colors;
    // Half of the first interval, so a picker that chose at once on starting would be caught here.
    rt.advance(0.05);
    EXPECT_TRUE(SameColor(lava.FillColor, authored)) << "the first pick waits 0.1 s";
    std::set<int> seen;
    for (int pick = 0; pick < 40; ++pick) {
        rt.advance(0.1);
        // Stays -1 when nothing matches. The assertion must come before the insert: a set of -1, 0
        // and 1 also has three entries and would look complete.
        int index = -1;
        for (size_t i = 0; i < colors.size(); ++i)
            if (SameColor(lava.FillColor, colors[i])) index = static_cast<int>(i);
        ASSERT_GE(index, 0) << "only listed colours";
        seen.insert(index);
    }
    EXPECT_EQ(seen.size(), colors.size()) << "each colour gets picked";
}

// Colors stays empty while a full second passes, long enough for about ten picks, and the fill
// colour must come through unchanged.
TEST_F(PropTest, LavaColorPickerWithoutColoursLeavesTheLavaAlone) {
    liquid::Hydrell_Spawner& lava = Spawner("Lava");
    const Color authored = lava.FillColor;
    auto& picker = *rt.Create("Picker").AddComponent<LavaColorPicker>();
    picker.Spawner = lava;
    rt.advance(1);
    EXPECT_TRUE(SameColor(lava.FillColor, authored));
}

/// A lava particle and a water particle from two spawners, both poured and alive.
class LavaMeetsWaterTest : public PropTest {
protected:
    void SetUp() override {
        // The base set-up has to run first. It sets gravity to -9.8, which would undo the zero
        // gravity that keeps these drops from falling.
        PropTest::SetUp();
        engine::Physics2D::SetGravity({0, 0});
        lavaPour = &Spawner("Lava", {-3, 0});
        waterPour = &Spawner("Water", {3, 0});
        // Apart from name and place, this tag is the one setting in which the two pours differ.
        waterPour->ParticlesTag = "Player";
        for (auto* s : {lavaPour, waterPour}) {
            s->DropCount = 2;
            s->Loop = false;
            // A negative life time keeps the drops from expiring, so they last until a test ends
            // them.
            s->LifeTime = -1;
            s->Spawn();
        }
        // Left without a prop, so that each test can add the one it needs.
        holder = &rt.Create("LavaEvents");
        Frames(10);
        lavaDrop = lavaPour->ParticleAt(0);
        waterDrop = waterPour->ParticleAt(0);
        // Checks the pointers before the next line reads through them. A fatal failure in SetUp
        // also keeps the test body from running on missing drops.
        ASSERT_TRUE(lavaDrop != nullptr && waterDrop != nullptr);
        ASSERT_TRUE(lavaDrop->Active() && waterDrop->Active());
    }

    liquid::Hydrell_Spawner* lavaPour = nullptr;
    liquid::Hydrell_Spawner* waterPour = nullptr;
    GameObject* holder = nullptr;
    // Empty until Lava() is called; the hot plate test never calls it.
    Ref<LavaEvents> lava;
    // Borrowed from the spawner, not owned.
    liquid::MetaballParticleClass* lavaDrop = nullptr;
    liquid::MetaballParticleClass* waterDrop = nullptr;

    /// The lava's events with `puffs` steam entries of which only the first is authored.
    void Lava(int puffs) {
        // Lava(3) gives the list one real puff followed by two empty entries. The list is filled
        // before the frame runs, because the component replaces the empty entries while starting
        // up.
        lava = holder->AddComponent<LavaEvents>();
        for (int i = 0; i < puffs; ++i)
            lava->steamP.push_back(i == 0 ? Steam(*holder) : Ref<engine::ParticleSystem>());
        Frames(1);
    }
};

// Three entries let the test follow the choice of puff: the first meeting plays entry 0, the
// second finds it busy and plays entry 1, and entry 2 stays idle.
TEST_F(LavaMeetsWaterTest, WaterTouchedByLavaTurnsToRockWithSteamAtTheLava) {
    Lava(3);
    lava->feverMode = true;
    ASSERT_TRUE(lava->steamP[1] && lava->steamP[2]);

    lava->OnCollideLava(&lavaDrop->gameObject(), &waterDrop->gameObject());
    EXPECT_TRUE(SameColor(waterDrop->GetColor(), LavaEvents::kRockColor));
    EXPECT_TRUE(waterDrop->GetFreeze());
    EXPECT_FLOAT_EQ(waterDrop->LifeTime, LavaEvents::kFeverLifeTime);
    EXPECT_TRUE(lava->steamP[0]->isPlaying());
    const auto at = lava->steamP[0]->transform().position();
    // The drops started six units apart on the x axis, so x alone tells the lava's place from the
    // water's.
    EXPECT_NEAR(at.x, lavaDrop->transform().position().x, 1e-4f);
    // A second meeting takes the next idle puff.
    lava->OnCollideLava(&lavaDrop->gameObject(), &waterDrop->gameObject());
    EXPECT_TRUE(lava->steamP[1]->isPlaying());
    EXPECT_FALSE(lava->steamP[2]->isPlaying());
    // The rock crumbles away in fever mode.
    rt.advance(0.5);
    // The pour gave this drop no end of its own, so it is the life time set by the meeting that
    // has run out.
    EXPECT_FALSE(waterDrop->Active());
}

// The rejected pairs run first, because an accepted one recolours and freezes the water drop and
// would spoil the later comparisons.
TEST_F(LavaMeetsWaterTest, OnlyLavaOnWaterCounts) {
    Lava(1);
    const Color water = waterDrop->GetColor();
    struct Case {
        const char* what;
        GameObject* p1;
        GameObject* p2;
    };
    GameObject* lavaObject = &lavaDrop->gameObject();
    GameObject* waterObject = &waterDrop->gameObject();
    for (const Case& c : {Case{"water on lava", waterObject, lavaObject},
                          Case{"lava on lava", lavaObject, lavaObject},
                          Case{"lava on nothing", lavaObject, nullptr},
                          Case{"nothing on water", nullptr, waterObject}}) {
        lava->OnCollideLava(c.p1, c.p2);
        EXPECT_TRUE(SameColor(waterDrop->GetColor(), water)) << c.what;
        EXPECT_FALSE(waterDrop->GetFreeze()) << c.what;
        EXPECT_FALSE(lava->steamP[0]->isPlaying()) << c.what;
    }
    // Without fever the rock stays.
    lava->OnCollideLava(lavaObject, waterObject);
    EXPECT_TRUE(waterDrop->GetFreeze());
    // Still negative, so the rock does not expire.
    EXPECT_LT(waterDrop->LifeTime, 0);
}

TEST_F(LavaMeetsWaterTest, WithoutSteamTheRockStillFormsAndTheEmptyListIsReported) {
    // Capturing starts before the component exists, since the empty list is reported while it is
    // added or run for its first frame.
    engine::LogCapture log;
    Lava(0);
    EXPECT_TRUE(log.Contains("LavaEvents"));
    lava->OnCollideLava(&lavaDrop->gameObject(), &waterDrop->gameObject());
    EXPECT_TRUE(waterDrop->GetFreeze());
}

TEST_F(LavaMeetsWaterTest, HotPlateRemovesDropsThatTouchItWithAPuffAtTheDrop) {
    auto& plate = *holder->AddComponent<DeleteTriggerBoundingBox>();
    // The second entry is left empty on purpose; it has to be usable by the time the lava drop is
    // removed below.
    plate.SteamPS = {Steam(*holder), {}};
    Frames(1);
    GameObject& elsewhere = rt.Create("Elsewhere");
    // Two calls that must do nothing: a touch reported for a different object, then one without a
    // drop.
    plate.DeleteOnCollide(&waterDrop->gameObject(), &elsewhere);
    plate.DeleteOnCollide(nullptr, holder);
    EXPECT_TRUE(waterDrop->Active()) << "only a touch of its own object counts";
    EXPECT_FALSE(plate.SteamPS[0]->isPlaying());
    plate.DeleteOnCollide(&waterDrop->gameObject(), holder);
    EXPECT_FALSE(waterDrop->Active());
    EXPECT_TRUE(plate.SteamPS[0]->isPlaying());
    EXPECT_NEAR(plate.SteamPS[0]->transform().position().x, waterDrop->transform().position().x,
                1e-4f);
    // No frame has passed, so the first puff is still playing and the second is taken. Lava goes
    // the same way as water here.
    plate.DeleteOnCollide(&lavaDrop->gameObject(), holder);
    EXPECT_FALSE(lavaDrop->Active());
    EXPECT_TRUE(plate.SteamPS[1]->isPlaying());
}

// The plate has no collider, so the direct call is what removes the drop. The five frames serve
// two ends: the plate starts and reports its empty steam list, and the pour releases its single
// drop.
TEST_F(PropTest, HotPlateWithoutSteamStillRemovesDrops) {
    engine::LogCapture log;
    liquid::Hydrell_Spawner& pour = Spawner("Pour");
    pour.DropCount = 1;
    pour.Loop = false;
    pour.LifeTime = -1;
    pour.Spawn();
    GameObject& plateObject = rt.Create("Plate");
    auto& plate = *plateObject.AddComponent<DeleteTriggerBoundingBox>();
    Frames(5);
    EXPECT_TRUE(log.Contains("DeleteTriggerBoundingBox"));
    liquid::MetaballParticleClass* drop = pour.ParticleAt(0);
    ASSERT_TRUE(drop != nullptr && drop->Active());
    plate.DeleteOnCollide(&drop->gameObject(), &plateObject);
    EXPECT_FALSE(drop->Active());
}

// Cheer and confetti both start silent, so finding them playing after the first call proves that
// Scored() started them. The same call switches off the collider of the object passed second.
TEST_F(PropTest, ScoringCountsShowsRearmsTheCheckAndCelebrates) {
    liquid::Hydrell_Spawner& pour = Spawner("Pour");
    GameObject& basket = rt.Create("Basket");
    auto box = basket.AddComponent<engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    GameObject& board = rt.Create("Board");
    auto& dispatcher = *board.AddComponent<ActionDispatcher>();
    auto text = board.AddComponent<engine::Text>();
    dispatcher.TextScore = text;
    auto cheer = rt.Create("Cheer").AddComponent<engine::AudioSource>();
    cheer->clip = engine::AudioClip::Create("cheer", 1, 8000, std::vector<float>(8000, 0.1f));
    cheer->playOnAwake = false;
    dispatcher.audio = cheer;
    auto confetti = Steam(board);
    dispatcher.confetti = confetti;
    Frames(1);

    dispatcher.Scored(&pour.gameObject(), &basket);
    EXPECT_EQ(dispatcher.score, 1);
    EXPECT_EQ(text->text, "1");
    EXPECT_FALSE(box->enabled());
    EXPECT_TRUE(cheer->isPlaying());
    EXPECT_TRUE(confetti->isPlaying());
    // The box is already disabled, yet a second call still counts and updates the text.
    dispatcher.Scored(&pour.gameObject(), &basket);
    EXPECT_EQ(text->text, "2");

    // Unwired parts and missing objects only skip their step.
    auto& bare = *rt.Create("Bare").AddComponent<ActionDispatcher>();
    bare.Scored(nullptr, nullptr);
    // One, not three: the score belongs to the component and is not shared with the dispatcher
    // above.
    EXPECT_EQ(bare.score, 1);
}

}  // namespace
}  // namespace gameplay::proptest
