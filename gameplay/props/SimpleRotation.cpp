/*
 * Swings the body up to kTop, holds, and returns to 0, once per StartRotation call.
 */
#include "gameplay/props/SimpleRotation.h"

#include "engine/physics/Rigidbody2D.h"

namespace gameplay {

void SimpleRotation::Start() {
    if (!rb) rb = GetComponent<engine::Rigidbody2D>();
}

void SimpleRotation::StartRotation() {
    canRotate = true;
}

void SimpleRotation::FixedUpdate() {
    engine::Rigidbody2D* body = rb.Get();
    if (!canRotate || body == nullptr) return;
    if (deadFramesCount <= deadFrames) {
        ++deadFramesCount;
        return;
    }
    body->MoveRotation(angle);
    angle += wise * kStep;
    if (angle >= kTop) {
        wise = -wise;
        // Makes the body hold at the top for deadFrames + 1 steps.
        deadFramesCount = 0;
    } else if (angle <= 0) {
        // Reversed again so the next StartRotation swings up.
        wise = -wise;
        canRotate = false;
    }
}

}  // namespace gameplay
