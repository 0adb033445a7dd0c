/*
 * Ties a settings switch to the music volume: it first shows the stored state, then installs
 * callbacks that set the volume to 1 or 0.
 */
#include "presentation/sound/ToggleMusic.h"

#include "engine/settings/Settings.h"
#include "presentation/sound/SoundManager.h"

namespace presentation::sound {

void ToggleMusic::Start() {
    if (!toggleSound) toggleSound = engine::Ref<ToggleStatusUI>(GetComponent<ToggleStatusUI>());
    if (!toggleSound) return;
    float stored = engine::Settings::GetFloat(SoundManager::MUSIC_VOLUME_KEY, 1);
    // The callbacks are still empty, so showing the stored state changes nothing.
    toggleSound->SetToggle(stored > 0);
    toggleSound->Init(
        [] {
            // The manager is looked up at each switch, so without one nothing happens. The volume
            // goes up first because PlayMusic does not start at 0.
            if (SoundManager* m = SoundManager::Instance()) {
                m->SetMusicVolume(1);
                m->PlayMusicDefault();
            }
        },
        [] {
            if (SoundManager* m = SoundManager::Instance()) m->SetMusicVolume(0);
        });
}

}  // namespace presentation::sound
