/*
 * Turns the clip list into a map keyed by clip name and answers lookups from it. The map is kept
 * once built, so a later change to the list shows only after InitSoundGroup runs again.
 */
#include "presentation/sound/GameSoundData.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace presentation::sound {

const std::map<std::string, GameSoundData::Clip, std::less<>>& GameSoundData::SoundGroup() {
    if (!built_) InitSoundGroup();
    return soundGroup;
}

// The key must already have its underscores: a clip named "Water Drop" is found as "Water_Drop".
GameSoundData::Clip GameSoundData::GetSound(std::string_view key) {
    const auto& group = SoundGroup();
    auto found = group.find(key);
    return found != group.end() ? found->second : nullptr;
}

void GameSoundData::InitSoundGroup() {
    soundGroup.clear();
    for (const Clip& clip : sounds) {
        if (clip == nullptr) continue;
        std::string key = clip->name();
        std::replace(key.begin(), key.end(), ' ', '_');
        // Keys are unique in authored content; a clash keeps the later clip, as a map insert
        // by index would.
        soundGroup[key] = clip;
    }
    built_ = true;
}

void GameSoundData::ClearDuplicate() {
    engine::Log::Info("<color=yellow>Clean any duplicate audioclips</color>");
    std::vector<Clip> unique;
    for (const Clip& clip : sounds) {
        // Compares pointers, not names, so two different clips with the same name both stay.
        if (std::find(unique.begin(), unique.end(), clip) == unique.end()) unique.push_back(clip);
    }
    sounds = std::move(unique);
}

}  // namespace presentation::sound
