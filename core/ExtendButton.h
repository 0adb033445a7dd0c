#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"

namespace engine {
class AudioClip;
}

namespace core {

/// A push button that grows while pressed and plays a click sound.
class ExtendButton : public engine::Button {
public:
    bool IsSoundOnClick = true;
    /// Empty: the default button click.
    std::shared_ptr<engine::AudioClip> soundClick;
    bool IsEnableScaleAnimation = true;
    /// Local scale while pressed.
    engine::Vector3 TargetScale{1.1f, 1.1f, 1.1f};

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnClickButton();
    void ScaleTo(engine::Vector3 target, float duration);
    void ResetScale();
};

}  // namespace core
