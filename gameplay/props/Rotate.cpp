#include "gameplay/props/Rotate.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"

namespace gameplay {

namespace {

constexpr engine::Vector2 kUprightGravity{0, -9.8f};
constexpr float kTiltGravity = 10;

}  // namespace

void Rotate::Start() {
    engine::Time::SetTargetFrameRate(60);
    restoreGravity_ = engine::Physics2D::gravity();
    engine::Physics2D::SetGravity(kUprightGravity);
}

void Rotate::Update() {
    engine::Vector3 a = engine::Input::acceleration().Normalized();
    engine::Physics2D::SetGravity({a.x * kTiltGravity, a.y * kTiltGravity});
}

void Rotate::OnDisable() {
    if (!restoreGravity_) return;
    // Finds, never makes: this also runs while the runtime tears its systems down.
    if (auto* world = engine::PhysicsWorld::Find()) world->SetGravity(*restoreGravity_);
}

}  // namespace gameplay
