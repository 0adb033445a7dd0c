/*
 * Drives each plate's body at a fixed leftward speed and wraps it at the left end.
 */
#include "gameplay/props/Mover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace gameplay {

void Mover::FixedUpdate() {
    for (const auto& plate : Plates) {
        engine::GameObject* object = plate.Get();
        auto* body = object != nullptr ? object->GetComponent<engine::Rigidbody2D>() : nullptr;
        if (body == nullptr) continue;
        // The members are scratch space, overwritten for each plate. Starting from the body's own
        // values keeps its vertical motion.
        vel = body->velocity();
        pos = body->position();
        if (pos.x <= kLeftEnd) {
            // Any overshoot is dropped: a plate at -10.02 lands exactly on 11 and keeps its
            // velocity for this step.
            pos.x = kRightEnd;
            engine::Transform* trigger = object->transform().Find(kTriggerChild);
            if (trigger != nullptr) {
                if (auto* collider = trigger->gameObject().GetComponent<engine::Collider2D>())
                    collider->SetEnabled(true);
            }
        } else {
            vel.x = -speed_Amount;
        }
        body->SetVelocity(vel);
        body->SetPosition(pos);
    }
}

}  // namespace gameplay
