/*
 * Pours liquid and drops toppings into a wide trigger at the bottom of a level, then checks what
 * disappears and what survives. Objects enter either through the level manager's spawn calls or as
 * hand-made falling bodies, and all of them fall under physics. One topping is frozen in place so
 * that the end of the drink can be seen to wait for it. Once it is released, the manager's flag
 * and the event counter must show one finished drink.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "gameplay/props/DestroyComponetWhenCollide.h"
#include "liquid/MetaballParticleClass.h"
#include "tests/gameplay/level/LevelTestSupport.h"

namespace gameplay::leveltest {
namespace {

using engine::Vector2;

/// A gameplay scene with a wide drinking point below everything: whatever falls reaches it.
class DrinkingPointTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        // The ingredients get a body and a collider before anything is spawned from them, so that
        // the placed toppings can fall and touch the trigger.
        for (Ingredient* item : {&ice, &mint, &straw}) Physical(item->gameObject());
    }

    static void Physical(GameObject& o) {
        o.AddComponent<engine::Rigidbody2D>();
        o.AddComponent<engine::CircleCollider2D>()->SetRadius(0.25f);
    }

    void Mouth() {
        GameObject& mouth = GameObject::Create("Mouth");
        mouth.transform().SetPosition({0, -4.5f, 0});
        auto box = mouth.AddComponent<engine::BoxCollider2D>();
        box->SetSize({20, 1});
        // As a trigger the box reports contact without stopping anything. It spans x from -10 to
        // 10 and y from -5 to -4, so objects dropped near the centre pass through it.
        box->SetIsTrigger(true);
        mouth.AddComponent<DestroyComponetWhenCollide>();
    }

    GameObject& Falling(const std::string& name, Vector2 at, engine::Transform* parent = nullptr) {
        GameObject& o = GameObject::Create(name);
        if (parent != nullptr) o.transform().SetParent(parent, false);
        // The position is set after the parent, so `at` is where the object ends up and the
        // parent's own place does not shift it.
        o.transform().SetPosition({at.x, at.y, 0});
        Physical(o);
        return o;
    }

    /// The last item placed under the topping spawn point.
    GameObject& LastTopping() {
        engine::Transform& spawn = *manager->itemSpawnPos;
        // Needs at least one child, since an empty spawn point would give index -1. Call it
        // straight after the spawn, before another topping becomes the last.
        return spawn.GetChild(spawn.childCount() - 1).gameObject();
    }

    static int LiveDrops(liquid::Hydrell_Spawner& s) {
        int n = 0;
        for (int i = 0; i < static_cast<int>(s.WaterDropsObjects.size()); ++i) {
            // Slots may be null or hold an inactive drop, and neither is counted.
            if (auto* drop = s.ParticleAt(i); drop != nullptr && drop->Active()) ++n;
        }
        return n;
    }

    EventCounter<GameEvents::OnDrinkAllEvent> drunk;
};

TEST_F(DrinkingPointTest, SwallowsLiquidAndToppingsOnlyAndTheLastOneEndsTheDrink) {
    Launch(Recipe({&cola}));
    Mouth();
    manager->SpawnComponent(straw, false);
    GameObject& glass = Falling("GlassBody", {-1.5f, -2});
    // An ingredient of type Glass reaches the trigger too, and so does the prop below, which has
    // no ingredient at all; both must stay active.
    glass.AddComponent<Ingredient>()->IngredientType = IngredientType::Glass;
    GameObject& prop = Falling("Prop", {2, -2});
    manager->SpawnComponent(ice, false);
    // Held as a Ref because it tests false once the object is destroyed, which is how the checks
    // below detect a swallowed topping.
    Ref<GameObject> iceCopy(LastTopping());
    // A placed topping that lost its catalogue part still counts as one.
    Ref<GameObject> lemon(Falling("Lemon", {-0.5f, -2}, manager->itemSpawnPos.Get()));
    manager->SpawnComponent(mint, false);
    Ref<GameObject> mintCopy(LastTopping());
    // A kinematic body ignores gravity, so the mint stays up while everything else falls and keeps
    // the drink unfinished.
    mintCopy->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);

    liquid::Hydrell_Spawner& pour = *spawners[0];
    pour.LifeTime = -1;  // only the drinking point may end a drop
    manager->StartSpawnWater(0);
    rt.advance(0.3);
    manager->StopSpawnWater(0);
    // Shows that drops really existed, so finding them all inactive later is a result of the fall
    // and not of an empty pour.
    EXPECT_GT(LiveDrops(pour), 0);
    rt.advance(3);

    for (int i = 0; i < static_cast<int>(pour.WaterDropsObjects.size()); ++i) {
        liquid::MetaballParticleClass* drop = pour.ParticleAt(i);
        ASSERT_NE(drop, nullptr);
        EXPECT_FALSE(drop->Active()) << "drop " << i;
        EXPECT_FALSE(drop->gameObject().activeSelf()) << "drop " << i;
    }
    EXPECT_FALSE(pour.HadWaterOnScene());
    EXPECT_FALSE(iceCopy);
    EXPECT_FALSE(lemon);
    ASSERT_TRUE(mintCopy);
    EXPECT_EQ(manager->strawSpawnPos->childCount(), 1) << "the straw passes";
    EXPECT_TRUE(glass.activeSelf());
    EXPECT_TRUE(prop.activeSelf());
    EXPECT_TRUE(drunk.seen.empty()) << "a topping is left in the glass";

    // Back under gravity, the mint falls as the last topping, and its removal must set the
    // manager's flag by the time the wait ends.
    mintCopy->GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Dynamic);
    ASSERT_TRUE(rt.RunUntil([&] { return !mintCopy; }, 200));
    EXPECT_TRUE(manager->IsDestroyWater);
    rt.frame();
    // Exactly one event is expected, although several toppings and many drops were swallowed on
    // the way.
    EXPECT_EQ(drunk.seen.size(), 1u);
    EXPECT_EQ(manager->strawSpawnPos->childCount(), 1);
}

}  // namespace
}  // namespace gameplay::leveltest
