#pragma once

#include "core/BaseComponent.h"
#include "engine/core/Ref.h"
#include "gameplay/GameEvents.h"

namespace engine {
class Transform;
}

namespace content::level {

/// Keeps the straw point on the floor of whichever glass the slot shows, so a straw stands in a
/// stemmed glass's bowl as in a tumbler; placed straws move with it.
class StrawStand : public core::BaseComponent {
public:
    /// The glass slot (the glass manager's object).
    engine::Ref<engine::Transform> GlassSlot;
    /// The straw point it moves.
    engine::Ref<engine::Transform> StrawPoint;

    /// Moves the straw point to the newest glass's straw place.
    void Follow();

protected:
    void Start() override;

private:
    void OnNewGlass(const gameplay::GameEvents::OnSelectNewGlass& event);
};

}  // namespace content::level
