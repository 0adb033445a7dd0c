/*
 * Gives the character tests a runtime with sound and animation in place and a way to observe both
 * without playing anything audible. The sound objects are made once in the constructor, while the
 * scene "Level" is filled by the `build` callback on each load, so a derived fixture sets `build`
 * before calling Load(). What happened is then read from the recorded clip names, the animators'
 * current states and the captured log lines.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/HLog.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"
#include "engine/testing/TestRuntime.h"
#include "presentation/sound/AudioManager.h"
#include "presentation/sound/GameSoundData.h"
#include "presentation/sound/GameSounds.h"
#include "presentation/sound/SoundManager.h"

namespace ending::testing {

using engine::GameObject;
using engine::Ref;

/// Keeps the names of the clips it is asked to play instead of playing them.
class RecordingSounds : public presentation::sound::SoundManager {
public:
    using SoundManager::PlaySound;
    // A null clip adds a volume but no name, so the two lists can differ in length and must not be
    // paired by index. The using declaration above keeps the base overloads callable, which this
    // override would otherwise hide.
    void PlaySound(const Clip& clip, float volumeScale) override {
        if (clip != nullptr) played.push_back(clip->name());
        volumes.push_back(volumeScale);
    }
    std::vector<std::string> played;
    std::vector<float> volumes;
};

/// Short clips: a looping one for every state, so each reads as current until replaced.
inline std::shared_ptr<engine::AnimatorController> Controller(
    const std::vector<std::string>& states) {
    auto controller = std::make_shared<engine::AnimatorController>("test");
    for (const auto& state : states) {
        controller->AddState(state, std::make_shared<engine::AnimationClip>(state, 0.5f, true));
    }
    return controller;
}

inline std::string StateOf(const engine::Animator& animator, int layer = 0) {
    return animator.GetCurrentAnimatorStateInfo(layer).name;
}

/// A runtime with the animation system, a persistent recording sound manager carrying a clip for
/// every game sound, the drinking-sound manager and one scene, "Level", rebuilt by `build` on
/// every load.
class CharacterRuntime : public ::testing::Test {
protected:
    CharacterRuntime() {
        engine::AnimationSystem::Install();
        engine::AudioSettings settings;
        settings.output = engine::AudioOutput::Loopback;
        engine::AudioSystem::Install(settings);
        core::HLog::SetObserver(
            [this](std::string_view, const std::string& line) { logged.push_back(line); });

        GameObject& soundObject = rt.Create("SoundManager");
        // Kept inactive until the source and the sound data are set, so the manager does not
        // become active half wired.
        soundObject.SetActive(false);
        auto source = soundObject.AddComponent<engine::AudioSource>();
        sounds = soundObject.AddComponent<RecordingSounds>().Get();
        sounds->soundSource = source;
        sounds->gameSoundDataGroup = std::make_shared<presentation::sound::GameSoundData>();
        for (auto key : presentation::sound::GameSounds::All) {
            // Each clip is named after its key, which is the name a test later finds in `played`.
            // The content is 80 silent samples at 8000 Hz, or 10 ms.
            sounds->gameSoundDataGroup->sounds.push_back(
                engine::AudioClip::Create(std::string(key), 1, 8000, std::vector<float>(80)));
        }
        soundObject.SetActive(true);

        GameObject& waterObject = rt.Create("AudioManager");
        waterObject.SetActive(false);
        auto drink = waterObject.AddComponent<engine::AudioSource>();
        drink->playOnAwake = false;
        drink->loop = true;
        drink->clip = engine::AudioClip::Create("drink", 1, 8000, std::vector<float>(800));
        water = waterObject.AddComponent<presentation::sound::AudioManager>().Get();
        water->waterDrinkSfx = drink;
        waterObject.SetActive(true);

        engine::SceneRegistry::Register({"Level", "Level", 1, [this](engine::Scene&) {
                                             if (build) build();
                                         }});
    }
    // The observer writes to `logged`, which is destroyed before `rt` because members go in
    // reverse order of declaration. Clearing it here keeps lines logged during the runtime's
    // teardown from reaching a dead vector.
    ~CharacterRuntime() override { core::HLog::SetObserver({}); }

    // The frames after the request let the new scene be built and started before the test goes on.
    void Load() {
        engine::SceneManager::LoadScene("Level");
        rt.frame();
        rt.frame();
    }

    /// The states the handler switched to, from its "Play anim: " lines.
    std::vector<std::string> PlayedStates() const {
        // Covers the whole test, reloads included. The prefix must open the line: "Play anim:
        // Kiss" yields "Kiss".
        std::vector<std::string> states;
        const std::string prefix = "Play anim: ";
        for (const auto& l : logged) {
            if (l.rfind(prefix, 0) == 0) states.push_back(l.substr(prefix.size()));
        }
        return states;
    }

    engine::testing::TestRuntime rt;
    RecordingSounds* sounds = nullptr;
    presentation::sound::AudioManager* water = nullptr;
    std::function<void()> build;
    std::vector<std::string> logged;
};

}  // namespace ending::testing
