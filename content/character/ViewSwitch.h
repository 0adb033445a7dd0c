#pragma once

#include "core/BaseComponent.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Camera.h"
#include "gameplay/GameEvents.h"

namespace content::character {

/// Shows or hides the character's view: its camera and its overlay canvas. With
/// `showOnAllTaskComplete` it shows itself when the scene's last task completes.
class ViewSwitch : public core::BaseComponent {
public:
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::GameObject> overlay;
    bool showOnAllTaskComplete = true;

    void SetVisible(bool visible);
    bool visible() const;

protected:
    void Start() override;

private:
    void OnAllTaskComplete(const gameplay::GameEvents::OnAllTaskComplete& event);
};

}  // namespace content::character
