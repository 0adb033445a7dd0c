/*
 * Flips one shared opacity between 0 and 1 and writes it to the pressed panel's groups.
 */
#include "gameplay/ui/HideUiPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Service.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace gameplay {

namespace {

struct SharedAlpha {
    float value = 1;
};

}  // namespace

float& HideUiPanel::alpha() {
    return engine::Service<SharedAlpha>().value;
}

void HideUiPanel::Start() {
    gameObject().SetActive(false);
    engine::Ref<HideUiPanel> self(this);
    // The handler is attached although the panel has just been deactivated, so it still works if
    // the panel is activated later.
    if (HideUiButton) {
        HideUiButton->onClick += [self] {
            if (self) self->Toggle();
        };
    }
}

void HideUiPanel::Toggle() {
    float& shared = alpha();
    // Exactly 0 counts as hidden, so presses go 1, 0, 1.
    shared = shared == 0 ? 1.0f : 0.0f;
    for (const auto& group : canvasGroups) {
        if (group) group->alpha = shared;
    }
}

}  // namespace gameplay
