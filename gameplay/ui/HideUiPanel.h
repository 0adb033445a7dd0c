#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

namespace gameplay {

/// A developer toggle of the interface's opacity, hidden when the game starts.
class HideUiPanel : public engine::Component {
public:
    std::vector<engine::Ref<engine::CanvasGroup>> canvasGroups;
    engine::Ref<engine::Button> HideUiButton;

    /// Shared by every panel of the runtime; 1 at first.
    static float& alpha();

protected:
    void Start() override;

private:
    void Toggle();
};

}  // namespace gameplay
