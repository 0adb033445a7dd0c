/*
 * Switches a collider on and moves it to the pointer while the button is held, and switches it off
 * otherwise.
 */
#include "gameplay/props/MouseColliderController.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"

namespace gameplay {

void MouseColliderController::Start() {
    if (!col) col = GetComponent<engine::CircleCollider2D>();
}

void MouseColliderController::Update() {
    engine::CircleCollider2D* collider = col.Get();
    if (collider == nullptr) return;
    if (engine::Input::GetMouseButton(0)) {
        collider->SetEnabled(true);
        engine::Vector3 at = engine::Input::mouseWorldPosition();
        // Only x and y come from the pointer; z is pinned to 0 to stay in the 2D plane.
        collider->transform().SetPosition({at.x, at.y, 0});
    } else {
        collider->SetEnabled(false);
    }
}

}  // namespace gameplay
