#pragma once

#include "engine/core/Action.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class RectTransform;
}

namespace gameplay {

/// The touch area of a valve: reports press, hold and release.
class TouchButton : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IPointerExitHandler {
public:
    engine::Action<> OnStart;
    engine::Action<> OnUpdate;
    engine::Action<> OnEnd;
    /// The rectangle whose position is reported; its own rectangle when unset.
    engine::Ref<engine::RectTransform> positionRect;
    bool isTouching = false;

    /// The world position of the position rectangle.
    engine::Vector3 GetValvePosition() const;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace gameplay
