/*
 * Floats a body by changing its gravity scale and velocity each frame, according to whether liquid
 * lies above or below it. Liquid above builds up tmpForce until it passes force, which sets
 * hadGoToDeep; from then on, liquid only below means bobbing at the surface. Start must find the
 * body first, since Update does nothing without it.
 */
#include "gameplay/props/FloatingTopping.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace gameplay {

namespace {

constexpr float kSurfaceGravityScale = 0.1f;
constexpr float kSubmergedGravityScale = 0.5f;
constexpr float kSurfaceSpeedLimit = 1;

}  // namespace

void FloatingTopping::Start() {
    hadGoToDeep = false;
    tmpForce = 0;
    rb = engine::Ref<engine::Rigidbody2D>(GetComponent<engine::Rigidbody2D>());
    if (!rb) {
        engine::Log::Warning("FloatingTopping: " + name() + " has no 2D body; it will not float");
        return;
    }
    initGravityScale = rb->gravityScale();
}

void FloatingTopping::Update() {
    engine::Rigidbody2D* body = rb.Get();
    if (body == nullptr) return;
    // Turned top edge down, the player is pouring out: the liquid is no reference any more.
    if (engine::Input::acceleration().Normalized().y > 0) return;

    // Taken from the current gravity, so the probes and the lift follow it when it tilts.
    engine::Vector2 up = -engine::Physics2D::gravity().Normalized();
    engine::Vector2 p = transform().position();
    engine::Vector2 start = p + up * RaycastOffset;
    bool above =
        static_cast<bool>(engine::Physics2D::Linecast(start, p + up * RaycastDistane, WaterLayer));
    // Starts on the upper side of the centre too, so this line also crosses the topping's own
    // position.
    bool below =
        static_cast<bool>(engine::Physics2D::Linecast(start, p - up * RaycastDistane, WaterLayer));
    float dt = engine::Time::deltaTime();

    // A topping with liquid only below that has not yet been deep matches no branch: it keeps its
    // gravity scale and can sink in.
    if (!above && !below) {
        tmpForce = 0;
        body->SetGravityScale(initGravityScale);
    } else if (!above && below && hadGoToDeep) {
        tmpForce = 0;
        body->SetGravityScale(kSurfaceGravityScale);
        engine::Vector2 v = body->velocity() + up * (forceOnSurface * dt);
        v.x = std::clamp(v.x, -kSurfaceSpeedLimit, kSurfaceSpeedLimit);
        v.y = std::clamp(v.y, -kSurfaceSpeedLimit, kSurfaceSpeedLimit);
        body->SetVelocity(v);
    } else if (above) {
        body->SetGravityScale(kSubmergedGravityScale);
        // With force 5 and ForceAccel 10 the lift takes about half a second to pass the limit,
        // overshooting by at most one step.
        if (tmpForce <= force) {
            tmpForce += dt * ForceAccel;
        } else {
            hadGoToDeep = true;
        }
        body->SetVelocity(body->velocity() + up * (tmpForce * dt));
    }
}

}  // namespace gameplay
