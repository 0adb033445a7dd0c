#include "presentation/sound/ToggleSound.h"

#include "engine/settings/Settings.h"
#include "presentation/sound/SoundManager.h"

namespace presentation::sound {

void ToggleSound::Start() {
    if (!toggleSound) toggleSound = engine::Ref<ToggleStatusUI>(GetComponent<ToggleStatusUI>());
    if (!toggleSound) return;
    float stored = engine::Settings::GetFloat(SoundManager::SOUND_VOLUME_KEY, 1);
    // The callbacks are still empty, so showing the stored state changes nothing.
    toggleSound->SetToggle(stored > 0);
    toggleSound->Init(
        [] {
            if (SoundManager* m = SoundManager::Instance()) m->SetSoundVolume(1);
        },
        [] {
            if (SoundManager* m = SoundManager::Instance()) m->SetSoundVolume(0);
        });
}

}  // namespace presentation::sound
