/*
 * Checks that the music and sound switches agree with the stored volumes, both when they first
 * appear and when they are flipped. MakeSwitches builds the two toggles, each with its status
 * adapter and its sound component, and needs a live runtime and a SoundScene made first. One test
 * carries a settings store from one runtime to the next to imitate a restart. The last test
 * exercises the status adapter by itself, without a sound manager.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/settings/MemorySettingsStore.h"
#include "engine/settings/Settings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "presentation/sound/ToggleMusic.h"
#include "presentation/sound/ToggleSound.h"
#include "presentation/sound/ToggleStatusUI.h"
#include "tests/presentation/sound/SoundTestSupport.h"

namespace presentation::sound {
namespace {

using testing::SoundScene;

struct Switches {
    engine::Toggle* music = nullptr;
    engine::Toggle* sound = nullptr;
};

// The objects belong to the current runtime, so the returned pointers must not be used after it
// ends.
Switches MakeSwitches() {
    auto& canvas = engine::GameObject::Create("settings");
    Switches s;
    auto& musicObject = engine::RectTransform::Create("music", canvas).gameObject();
    s.music = musicObject.AddComponent<engine::Toggle>().Get();
    musicObject.AddComponent<ToggleStatusUI>();
    musicObject.AddComponent<ToggleMusic>();
    auto& soundObject = engine::RectTransform::Create("sound", canvas).gameObject();
    s.sound = soundObject.AddComponent<engine::Toggle>().Get();
    soundObject.AddComponent<ToggleStatusUI>();
    soundObject.AddComponent<ToggleSound>();
    return s;
}

TEST(SoundTogglesTest, TogglesShowTheStoredStateWithoutChangingIt) {
    // In the third case a music volume of 0.5 shows as on. It also exposes an unwanted write,
    // since switching a toggle on stores 1.
    struct Case {
        float music, sound;
        bool musicOn, soundOn;
    } cases[] = {{1, 1, true, true}, {0, 1, false, true}, {0.5f, 0, true, false}};
    for (const Case& c : cases) {
        // A new runtime per case keeps objects and settings of one case out of the next.
        engine::testing::TestRuntime runtime;
        engine::Settings::SetFloat("music_volume", c.music);
        engine::Settings::SetFloat("sound_volume", c.sound);
        SoundScene scene(runtime);
        Switches s = MakeSwitches();
        runtime.frame();
        EXPECT_EQ(s.music->isOn(), c.musicOn);
        EXPECT_EQ(s.sound->isOn(), c.soundOn);
        // Showing the state wrote nothing back.
        EXPECT_FLOAT_EQ(engine::Settings::GetFloat("music_volume", -1), c.music);
        EXPECT_FLOAT_EQ(engine::Settings::GetFloat("sound_volume", -1), c.sound);
    }
}

TEST(SoundTogglesTest, AMutedToggleStaysMutedForTheNextRunOnTheSameStore) {
    // Declared outside the block so that the stored values outlive the first runtime.
    std::unique_ptr<engine::SettingsStore> store;
    {
        engine::testing::TestRuntime runtime;
        SoundScene scene(runtime);
        Switches s = MakeSwitches();
        runtime.frame();
        s.music->SetIsOn(false);
        s.sound->SetIsOn(false);
        EXPECT_TRUE(scene.music->isPlaying());  // muted music keeps running at volume 0
        EXPECT_LT(scene.PeakOver(0.2), 1e-3f);
        // Use installs the new store and hands back the one in use until now, which holds the two
        // muted volumes. This must happen while the first runtime still exists.
        store = engine::Settings::Use(std::make_unique<engine::MemorySettingsStore>());
    }
    engine::testing::TestRuntime next;
    // Must come before the scene, whose manager reads the volumes on waking.
    engine::Settings::Use(std::move(store));
    SoundScene scene(next);
    Switches s = MakeSwitches();
    next.frame();
    EXPECT_FALSE(s.music->isOn());
    EXPECT_FALSE(s.sound->isOn());
    // Differs from the first run: there the music was muted while playing, here a stored 0 keeps
    // it from starting.
    EXPECT_FALSE(scene.music->isPlaying());
    scene.manager->PlaySound("WaterDrop", 1);
    EXPECT_LT(scene.PeakOver(0.2), 1e-4f);

    s.music->SetIsOn(true);
    s.sound->SetIsOn(true);
    // Switching on stores full volume; the stored 0 holds no earlier level to return to.
    EXPECT_FLOAT_EQ(engine::Settings::GetFloat("music_volume", -1), 1);
    EXPECT_FLOAT_EQ(engine::Settings::GetFloat("sound_volume", -1), 1);
    EXPECT_TRUE(scene.music->isPlaying());
    EXPECT_GT(scene.PeakOver(0.2), 0.8f * testing::kTonePeak);
}

TEST(SoundTogglesTest, StatusAdapterRunsOnlyTheCallbackOfTheNewState) {
    engine::testing::TestRuntime runtime;
    auto& object = engine::RectTransform::Create("switch", runtime.Create("canvas")).gameObject();
    auto toggle = object.AddComponent<engine::Toggle>();
    auto status = object.AddComponent<ToggleStatusUI>();
    runtime.frame();
    int on = 0, off = 0;
    status->SetToggle(true);  // before Init: nothing to call
    status->Init([&] { ++on; }, [&] { ++off; });
    // The state is already true from the call before Init, so this is a change and runs the off
    // callback. The repeat runs nothing, and the final true runs the on callback, which leaves
    // both counters at 1.
    status->SetToggle(false);
    status->SetToggle(false);  // no change, no call
    status->SetToggle(true);
    EXPECT_EQ(on, 1);
    EXPECT_EQ(off, 1);
    // The adapter also moves the toggle on the same object, so the two agree at the end.
    EXPECT_TRUE(toggle->isOn());
}

}  // namespace
}  // namespace presentation::sound
