/*
 * Animates the button's scale on press and release and plays a sound on click. Pointer handlers
 * run the base button first and then go through ScaleTo, which tags its tween with the instance
 * ID; OnDestroy kills by the same tag. Clicks arrive through the handler that Start adds to
 * onClick.
 */
#include "core/ExtendButton.h"

#include "core/ButtonClickSound.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace core {

void ExtendButton::Start() {
    Button::Start();
    // Captures a Ref and tests it, so a click raised after the button is gone does nothing.
    onClick += [self = engine::Ref<ExtendButton>(this)] {
        if (self) self->OnClickButton();
    };
}

void ExtendButton::OnDestroy() {
    engine::Tweens::Kill(int64_t{GetInstanceID()});
    Button::OnDestroy();
}

void ExtendButton::OnPointerDown(engine::PointerEventData& data) {
    Button::OnPointerDown(data);
    if (IsEnableScaleAnimation) ScaleTo(TargetScale, 0.1f);
}

void ExtendButton::OnPointerUp(engine::PointerEventData& data) {
    Button::OnPointerUp(data);
    ResetScale();
}

void ExtendButton::OnPointerExit(engine::PointerEventData& data) {
    Button::OnPointerExit(data);
    ResetScale();
}

void ExtendButton::ResetScale() {
    if (IsEnableScaleAnimation) ScaleTo(engine::Vector3::one(), 0.25f);
}

void ExtendButton::ScaleTo(engine::Vector3 target, float duration) {
    // Tagged with the button: a new press or release replaces the running animation.
    const int64_t tag = GetInstanceID();
    engine::Tweens::Kill(tag, false);
    engine::Transform& t = transform();
    // Starts from the current scale, so a release halfway through the press animation shrinks from
    // the size reached instead of jumping.
    engine::Tweens::To(t.localScale(), target, duration,
                       [ref = engine::Ref<engine::Transform>(t)](engine::Vector3 scale) {
                           if (ref) ref->SetLocalScale(scale);
                       })
        .SetEase(engine::Ease::InOutCubic)
        .SetUpdate(true)
        .SetId(tag)
        .SetLink(gameObject());
}

void ExtendButton::OnClickButton() {
    if (!IsSoundOnClick) return;
    IButtonClickSound* sound = ButtonClickSound::Current();
    if (sound == nullptr) return;
    // A clip set on this button wins over the default click; with no current sound player the
    // click stays silent.
    if (soundClick) {
        sound->PlaySound(soundClick, 1);
    } else {
        sound->PlaySoundDefaultButtonClick();
    }
}

}  // namespace core
