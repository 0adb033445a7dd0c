/*
 * Ties each sound name to the function that computes its samples, and serves that table in two
 * ways. Registration starts every recipe in the background and leaves the registry a maker that
 * collects the result, while SynthesizeSound runs a single recipe on the calling thread and
 * bypasses the registry. The wiring functions fetch clips back from the registry by name, so
 * registration has to come before them.
 */
#include "content/audio/SynthesizedSounds.h"

#include <functional>
#include <future>
#include <utility>

#include "content/audio/Recipes.h"
#include "content/audio/SoundNames.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/Log.h"
#include "presentation/sound/AudioManager.h"
#include "presentation/sound/GameSoundData.h"
#include "presentation/sound/GameSounds.h"
#include "presentation/sound/SoundManager.h"

namespace content {

namespace {

using presentation::sound::GameSounds;

// Both fields refer to constants and plain functions, so the table can be constexpr and a recipe
// can be handed straight to another thread.
struct Recipe {
    std::string_view name;
    synth::Buffer (*make)();
};

// The game's table first, then the clips the sound services use directly.
constexpr Recipe kRecipes[] = {
    {GameSounds::ButtonClick, synth::ButtonClick},
    {GameSounds::Crying, synth::Crying},
    {GameSounds::DrinkComplete, synth::DrinkComplete},
    {GameSounds::DrinkWater, synth::DrinkWater},
    {GameSounds::Electric, synth::Electric},
    {GameSounds::ElectricSpeed, synth::ElectricSpeed},
    {GameSounds::Fart, synth::Fart},
    {GameSounds::Freeze, synth::Freeze},
    {GameSounds::GirlHappy, synth::GirlHappy},
    {GameSounds::Kissing01, synth::Kissing},
    {GameSounds::LavaExplosion, synth::LavaExplosion},
    {GameSounds::OnFire, synth::OnFire},
    {GameSounds::OnionCrying, synth::OnionCrying},
    {GameSounds::PouringWaterSound, synth::PouringWater},
    {GameSounds::RainingCoin, synth::RainingCoin},
    {GameSounds::RatSneak, synth::RatSneak},
    {GameSounds::Transform, synth::Transform},
    {GameSounds::Vomit01, synth::Vomit},
    {GameSounds::WaterDrop, synth::WaterDrop},
    {GameSounds::ZombieTransform, synth::ZombieTransform},
    {SoundNames::DefaultButtonClick, synth::DefaultButtonClick},
    {SoundNames::MusicHome, synth::MusicHome},
    {SoundNames::PouringLoop, synth::PouringLoop},
    {SoundNames::DrinkingLoop, synth::DrinkingLoop},
};

std::shared_ptr<engine::AudioClip> Clip(std::string_view name) {
    return engine::AssetRegistry::Find<engine::AudioClip>(std::string(name));
}

}  // namespace

std::shared_ptr<engine::AudioClip> SynthesizeSound(const std::string& name) {
    for (const Recipe& recipe : kRecipes) {
        if (recipe.name == name) {
            return engine::AudioClip::Create(name, 1, synth::kRate, recipe.make());
        }
    }
    // Reached when no recipe matches; names are compared exactly, including case.
    engine::Log::Error("No synthesized sound is named '" + name + "'");
    return nullptr;
}

std::vector<std::string> SynthesizedSoundNames() {
    std::vector<std::string> names;
    for (const Recipe& recipe : kRecipes) names.emplace_back(recipe.name);
    return names;
}

void RegisterSynthesizedSounds() {
    // About half a second of work in all: it runs on worker threads while the loading screen
    // shows, and the first Find of a clip waits only for that clip.
    for (const Recipe& recipe : kRecipes) {
        std::string name(recipe.name);
        // A shared_future can be copied, which a maker stored as a copyable callable needs, and
        // get() can be called on it repeatedly without emptying the buffer. The maker's copy also
        // keeps the task's state alive: dropping the last handle to an std::async task waits for
        // it to finish, which would make this loop run the recipes one after another.
        std::shared_future<synth::Buffer> pending =
            std::async(std::launch::async, recipe.make).share();
        // The name and future are captured by value because the maker outlives this pass of the
        // loop. If the recipe threw, get() rethrows the exception here, at the first use of the
        // clip.
        engine::AssetRegistry::RegisterMaker<engine::AudioClip>(name, [name, pending] {
            return engine::AudioClip::Create(name, 1, synth::kRate, pending.get());
        });
    }
}

std::shared_ptr<presentation::sound::GameSoundData> MakeGameSoundCatalogue() {
    auto catalogue = std::make_shared<presentation::sound::GameSoundData>();
    for (std::string_view name : GameSounds::All) {
        // A name without a clip is left out, so the catalogue can be shorter than the table, but
        // it keeps the table's order.
        if (auto clip = Clip(name)) catalogue->sounds.push_back(std::move(clip));
    }
    return catalogue;
}

void WireSoundManager(presentation::sound::SoundManager& manager) {
    // Looks up every clip of the game's table, so this call can wait for those still being
    // computed.
    manager.gameSoundDataGroup = MakeGameSoundCatalogue();
    manager.musicDefault = Clip(SoundNames::MusicHome);
    manager.buttonClickDefault = Clip(SoundNames::DefaultButtonClick);
}

void WireAudioManager(presentation::sound::AudioManager& manager) {
    auto wire = [](engine::AudioSource* source, std::string_view name) {
        // An unset source is passed over and the other one is still wired.
        if (source == nullptr) return;
        source->clip = Clip(name);
        source->loop = true;
        source->playOnAwake = false;
    };
    wire(manager.waterFallSfx.Get(), SoundNames::PouringLoop);
    wire(manager.waterDrinkSfx.Get(), SoundNames::DrinkingLoop);
}

}  // namespace content
