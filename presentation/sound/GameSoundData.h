#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace presentation::sound {

/// The sound catalogue: clips found by name, spaces in a clip's name read as underscores.
class GameSoundData {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    std::vector<Clip> sounds;
    /// Authoring aids, unused at run time.
    std::vector<std::string> folders;
    std::string soundNameSaveFile;

    /// Built from `sounds` on first read.
    const std::map<std::string, Clip, std::less<>>& SoundGroup();
    /// Null when no clip has that key.
    Clip GetSound(std::string_view key);
    void InitSoundGroup();
    /// Keeps the first occurrence of every clip.
    void ClearDuplicate();
    /// Rebuilds the map.
    void GenerateEnum() { InitSoundGroup(); }
    void ScanFolder() {}

private:
    std::map<std::string, Clip, std::less<>> soundGroup;
    bool built_ = false;
};

}  // namespace presentation::sound
