#pragma once

#include "engine/core/Ref.h"
#include "presentation/sound/AudioManager.h"
#include "presentation/sound/SoundManager.h"

namespace content {

struct SoundServices {
    engine::Ref<presentation::sound::SoundManager> soundManager;
    engine::Ref<presentation::sound::AudioManager> audioManager;
};

/// Creates the persistent "SoundManager" (music and effect sources) and "AudioManager" (pouring
/// and drinking sources) objects, wired to the synthesized clips, registering those first when
/// the runtime has none. The music starts when the manager wakes. A duplicate of either (a second
/// visit to the start scene) removes itself as the singletons do, and its handle reads empty.
SoundServices CreateSoundServices();

}  // namespace content
