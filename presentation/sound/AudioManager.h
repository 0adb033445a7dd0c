#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace presentation::sound {

/// Drives the two continuous water sounds, pouring and drinking, whatever the stored sound
/// volume. Persistent; a later duplicate destroys its object.
class AudioManager : public engine::Component {
public:
    /// The surviving one of the current runtime, or null.
    static AudioManager* instance();

    engine::Ref<engine::AudioSource> waterFallSfx;
    engine::Ref<engine::AudioSource> waterDrinkSfx;
    bool isPlayDrinkWater = false;
    bool isFadeOutDrinkWater = false;

    void PlayWaterFall();
    /// Pauses the pouring sound.
    void StopWaterFall();
    void PlayDrinkWater();
    /// Fades the drinking sound out over 0.3 s, then pauses it.
    void StopDrinkWater();
    void StopAllAudio();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // A copy made by Instantiate runs fades of its own.
    struct Fade {
        Fade() = default;
        Fade(const Fade&) {}
        Fade& operator=(const Fade&) { return *this; }
        engine::Tween tween;
    };
    Fade fade_;
};

}  // namespace presentation::sound
