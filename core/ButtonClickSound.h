#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
}

namespace core {

/// What a button asks of the sound manager, which sits above this layer and registers itself
/// here when it is created.
class IButtonClickSound {
public:
    virtual ~IButtonClickSound() = default;
    virtual void PlaySound(const std::shared_ptr<engine::AudioClip>& clip, float volumeScale) = 0;
    virtual void PlaySoundDefaultButtonClick() = 0;
};

/// The current runtime's click sound player. It reads as absent once its component is gone.
class ButtonClickSound {
public:
    /// `player` is the component that implements IButtonClickSound.
    static void Register(engine::Component& player);
    static void Unregister(const engine::Component& player);
    /// Null when none is registered or it was destroyed.
    static IButtonClickSound* Current();
};

}  // namespace core
