#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

namespace gameplay {

/// A sound for a spawner's per-particle event.
class PlaySoundOnEverySpawn : public engine::Component {
public:
    engine::Ref<engine::AudioSource> sfx;

    PlaySoundOnEverySpawn() { SkipFrameCallbacks(); }
    void PlaySound();
};

}  // namespace gameplay
