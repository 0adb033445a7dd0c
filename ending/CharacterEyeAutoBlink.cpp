/*
 * Blinks at random intervals while the face is shown. Start finds the animator and launches the
 * loop; OnDisable and OnEnable stop and restart it.
 */
#include "ending/CharacterEyeAutoBlink.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace ending {

void CharacterEyeAutoBlink::Start() {
    animator_ = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    if (!animator_) {
        engine::Log::Warning("CharacterEyeAutoBlink: no Animator on " + name() + "; no blinking");
        return;
    }
    blinking_ = StartCoroutine(BlinkLoop());
}

void CharacterEyeAutoBlink::OnEnable() {
    // Routines end when the face is hidden; it blinks again once it is shown.
    if (animator_ && !blinking_) blinking_ = StartCoroutine(BlinkLoop());
}

void CharacterEyeAutoBlink::OnDisable() {
    StopCoroutine(blinking_);
    // OnEnable tests this handle, so a stale one would prevent blinking from resuming.
    blinking_ = {};
}

engine::Routine CharacterEyeAutoBlink::BlinkLoop() {
    while (true) {
        // Waiting first delays the opening blink too; each gap is drawn anew.
        co_yield engine::WaitForSeconds{engine::Random::Range(MinInterval, MaxInterval)};
        if (animator_) animator_->Play("Blink", 0);
    }
}

}  // namespace ending
