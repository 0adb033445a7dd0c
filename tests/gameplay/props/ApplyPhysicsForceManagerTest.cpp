/*
 * Drives a seesaw-mounted jet prop through simulated keys and frames, then checks body motion,
 * spawner state, log output and sound. Build wires the body, jets and sound list first and runs
 * one frame last, so each fixture test that calls it starts with a prop that has already had a
 * frame. Tests then hold keys, advance frames and read the results from the shared body, jets and
 * cannon. The pitch formula is checked as a static function without a scene, and a small
 * sound-on-call component is tested at the end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "gameplay/props/ApplyPhysicsForceManager.h"
#include "gameplay/props/PlaySoundOnEverySpawn.h"
#include "tests/gameplay/props/PropTestSupport.h"

namespace gameplay::proptest {
namespace {

using engine::KeyCode;
using engine::Ref;
using engine::Rigidbody2D;

std::shared_ptr<engine::AudioClip> Splash(float seconds = 2) {
    // The sample count is the rate times the length, so the default 2 seconds gives 16000 equal
    // samples of 0.1.
    return engine::AudioClip::Create("splash", 1, 8000,
                                     std::vector<float>(static_cast<size_t>(8000 * seconds), 0.1f));
}

/// A floating seesaw (no gravity on it) carrying the prop, two jets and `sounds` splash sources, of
/// which only the first carries a clip: the others are left for the prop to fill.
class JetCannonTest : public PropTest {
protected:
    void Build(int sounds) {
        engine::GameObject& seesaw = rt.Create("Seesaw");
        seesaw.transform().SetPosition({1, 2, 0});
        body = seesaw.AddComponent<Rigidbody2D>();
        body->SetGravityScale(0);
        seesaw.AddComponent<engine::BoxCollider2D>()->SetSize({4, 0.4f});
        jets[0] = &Spawner("Jet1", {-2, 4});
        jets[1] = &Spawner("Jet2", {2, 4});
        engine::GameObject& holder = seesaw;
        cannon = holder.AddComponent<ApplyPhysicsForceManager>();
        cannon->rb = body;
        cannon->jet1 = jets[0];
        cannon->jet2 = jets[1];
        for (int i = 0; i < sounds; ++i) {
            Ref<engine::AudioSource> source;
            // Later entries are pushed as null references. With `sounds` at 3 the list starts as
            // one real source and two nulls, which the prop must replace during the frame below.
            if (i == 0) {
                source = engine::GameObject::Create("Splash", holder)
                             .AddComponent<engine::AudioSource>();
                source->clip = Splash();
                // Without this the source could start by itself, and Playing() would count a sound
                // that no jet caused.
                source->playOnAwake = false;
            }
            cannon->fx.push_back(source);
        }
        // All references must be set before this frame, because the tests read its effects, such
        // as the filled sound list or the logged message, right after Build returns.
        rt.frame();
    }

    int Playing() const {
        int n = 0;
        // The condition groups as (source && isPlaying) ? 1 : 0, so a null entry counts as zero
        // and is not dereferenced.
        for (const auto& source : cannon->fx) n += source && source->isPlaying() ? 1 : 0;
        return n;
    }

    Ref<Rigidbody2D> body;
    liquid::Hydrell_Spawner* jets[2] = {nullptr, nullptr};
    Ref<ApplyPhysicsForceManager> cannon;
};

TEST_F(JetCannonTest, ArrowKeysTurnTheSeesawAndRPutsItBack) {
    Build(1);
    struct Case {
        KeyCode key;
        float sign;
    };
    for (const Case& c : {Case{KeyCode::LeftArrow, 1}, Case{KeyCode::RightArrow, -1}}) {
        // R returns the seesaw to rest before each key. Otherwise the right arrow would first have
        // to undo the turn left by the left arrow.
        Hold(KeyCode::R);
        Frames(2);
        Release(KeyCode::R);
        Hold(c.key);
        Frames(20);
        Release(c.key);
        rt.frame();
        // Multiplying by the sign lets one bound serve both directions: a spin of -2 with sign -1
        // becomes 2, which passes.
        EXPECT_GT(body->angularVelocity() * c.sign, 1.0f);
        EXPECT_GT(body->rotation() * c.sign, 0.5f);
    }
    // The push moves the body off its start at (1, 2), so the reset has a position and a velocity
    // to restore as well as the turn left by the last key.
    body->SetVelocity({3, 1});
    Frames(10);
    Hold(KeyCode::R);
    rt.frame();
    EXPECT_NEAR(body->position().x, 1, 1e-3f);
    EXPECT_NEAR(body->position().y, 2, 1e-3f);
    EXPECT_NEAR(body->rotation(), 0, 1e-3f);
    EXPECT_NEAR(body->velocity().Magnitude(), 0, 1e-3f);
    EXPECT_NEAR(body->angularVelocity(), 0, 1e-3f);
}

TEST_F(JetCannonTest, UpFiresBothJetsWithASplashPitchedByTheSpeed) {
    Build(3);
    ASSERT_TRUE(cannon->fx[1] && cannon->fx[2]) << "entries after the first become copies";
    EXPECT_NE(cannon->fx[1].Get(), cannon->fx[0].Get());
    EXPECT_EQ(cannon->fx[2]->clip, cannon->fx[0]->clip);

    body->SetVelocity({30, 0});
    Hold(KeyCode::UpArrow);
    Frames(30);
    EXPECT_TRUE(jets[0]->IsSpawning && jets[1]->IsSpawning);
    EXPECT_GT(Live(*jets[0]), 0);
    EXPECT_GT(Live(*jets[1]), 0);
    // Held for half a second with splashes two seconds long: every source is busy.
    EXPECT_EQ(Playing(), 3);
    // Only the floor is checked here, since the body's speed changes during the run; exact values
    // belong to PitchFor's own test.
    EXPECT_GE(cannon->fx[0]->pitch, 0.5f);
    Release(KeyCode::UpArrow);
    rt.frame();
    EXPECT_FALSE(jets[0]->IsSpawning || jets[1]->IsSpawning);
}

TEST_F(JetCannonTest, WithoutSoundsItStillFiresAndSaysWhy) {
    // The capture must exist before Build, as the message is expected from the frame that Build
    // runs.
    engine::LogCapture log;
    Build(0);
    EXPECT_TRUE(log.Contains("ApplyPhysicsForceManager"));
    Hold(KeyCode::UpArrow);
    Frames(10);
    EXPECT_GT(Live(*jets[0]), 0);
}

TEST_F(JetCannonTest, ParticleHitsPushAgainstTheirVelocity) {
    Build(1);
    engine::GameObject& drop = rt.Create("Drop");
    auto dropBody = drop.AddComponent<Rigidbody2D>();
    dropBody->SetGravityScale(0);
    dropBody->SetVelocity({0, -20});
    rt.frame();
    for (int i = 0; i < 10; ++i) {
        cannon->ApplyForceToBody(&jets[0]->gameObject(), &drop);
        // The null body stands for a hit whose object is gone; the call must be harmless and leave
        // the push from the line above intact.
        cannon->ApplyForceToBody(&jets[0]->gameObject(), nullptr);
        rt.frame(engine::Time::fixedDeltaTime());
    }
    // The drop moves straight down at 20, so the push is upward, and with no sideways part in its
    // velocity x must stay at zero.
    EXPECT_GT(body->velocity().y, 0.1f);
    EXPECT_NEAR(body->velocity().x, 0, 1e-3f);
}

TEST(JetCannonPitchTest, PitchGrowsWithTheSquaredSpeedFromAFloorOfHalf) {
    struct Case {
        float squaredSpeed;
        float pitch;
    };
    for (const Case& c :
         {Case{0, 0.5f}, Case{100, 0.5f}, Case{250, 0.5f}, Case{500, 1}, Case{1000, 2}}) {
        // The cases fit max(0.5, squared speed / 500): 100 gives 0.2 and is raised to 0.5, 250
        // lands exactly on the floor, and 1000 gives 2.
        EXPECT_FLOAT_EQ(ApplyPhysicsForceManager::PitchFor(c.squaredSpeed), c.pitch)
            << c.squaredSpeed;
    }
}

TEST_F(PropTest, PlaySoundOnEverySpawnPlaysItsSourceAndToleratesNone) {
    auto& sound = *rt.Create("Ping").AddComponent<PlaySoundOnEverySpawn>();
    // No source is assigned yet, so this call passes simply by returning.
    sound.PlaySound();
    auto source = rt.Create("Source").AddComponent<engine::AudioSource>();
    source->clip = Splash(1);
    source->playOnAwake = false;
    sound.sfx = source;
    rt.frame();
    EXPECT_FALSE(source->isPlaying());
    sound.PlaySound();
    EXPECT_TRUE(source->isPlaying());
}

}  // namespace
}  // namespace gameplay::proptest
