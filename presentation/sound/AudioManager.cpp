/*
 * Registers one audio component per runtime and uses it to start and pause two water sounds.
 * Pouring switches at once, while drinking is guarded by two flags: isPlayDrinkWater holds from
 * the start until the fade has ended, isFadeOutDrinkWater only during the fade. The fade's
 * callbacks hold a Ref to the component and test it before each use.
 */
#include "presentation/sound/AudioManager.h"

#include "engine/core/Objects.h"
#include "engine/core/Service.h"

namespace presentation::sound {

namespace {

struct Registration {
    engine::Ref<AudioManager> instance;
};

}  // namespace

AudioManager* AudioManager::instance() {
    auto* registration = engine::FindService<Registration>();
    return registration != nullptr ? registration->instance.Get() : nullptr;
}

void AudioManager::Awake() {
    // Only a later copy goes: two in one scene awake in turn, and the first one stays.
    AudioManager* existing = instance();
    if (existing != nullptr && existing != this) {
        engine::Destroy(gameObject());
        // Leaves before the registration below, so the first copy stays the registered one.
        return;
    }
    engine::Service<Registration>().instance = engine::Ref<AudioManager>(this);
    engine::DontDestroyOnLoad(gameObject());
}

void AudioManager::OnDestroy() {
    fade_.tween.Kill(false);
}

void AudioManager::PlayWaterFall() {
    if (waterFallSfx) waterFallSfx->Play();
}

void AudioManager::StopWaterFall() {
    if (waterFallSfx) waterFallSfx->Pause();
}

void AudioManager::PlayDrinkWater() {
    // A call while the sound plays or fades is dropped, so the clip is not restarted.
    if (isPlayDrinkWater) return;
    if (!waterDrinkSfx) return;
    // An earlier fade leaves the volume at 0, so it is restored before playing.
    waterDrinkSfx->volume = 1;
    isPlayDrinkWater = true;
    waterDrinkSfx->Play();
}

void AudioManager::StopDrinkWater() {
    // A second fade would start from volume 1 again and make the sound jump.
    if (!isPlayDrinkWater || isFadeOutDrinkWater) return;
    isFadeOutDrinkWater = true;
    engine::Ref<AudioManager> self(this);
    fade_.tween = engine::Tweens::To(1.0f, 0.0f, 0.3f,
                                     [self](float v) {
                                         if (self && self->waterDrinkSfx)
                                             self->waterDrinkSfx->volume = v;
                                     })
                      .OnComplete([self] {
                          if (!self) return;
                          self->isPlayDrinkWater = false;
                          self->isFadeOutDrinkWater = false;
                          if (self->waterDrinkSfx) self->waterDrinkSfx->Pause();
                      })
                      .SetLink(gameObject());
}

// Pouring pauses at once; drinking is still heard during its fade.
void AudioManager::StopAllAudio() {
    StopWaterFall();
    StopDrinkWater();
}

}  // namespace presentation::sound
