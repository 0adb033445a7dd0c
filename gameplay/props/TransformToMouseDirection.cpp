/*
 * Each frame turns the object away from the pointer, then feeds the spawner a speed taken from the
 * pointer's distance and starts or stops it with the mouse button. Without a spawner the object
 * still turns.
 */
#include "gameplay/props/TransformToMouseDirection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "liquid/Hydrell_Spawner.h"

namespace gameplay {

void TransformToMouseDirection::Start() {
    if (!w2) w2 = GetComponent<liquid::Hydrell_Spawner>();
}

void TransformToMouseDirection::Update() {
    dir = transform().position() - engine::Input::mouseWorldPosition();
    dir.z = 0;
    const float length = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    // With the pointer right on the nozzle there is no direction to take: keep the last one.
    if (length > 1e-5f) {
        // Turns local up onto dir: with the pointer 2 units to the left, dir is (2, 0) and
        // atan2(-2, 0) gives -90 degrees, which points up to the right.
        const float degrees = std::atan2(-dir.x, dir.y) * 180 / std::numbers::pi_v<float>;
        transform().SetRotation(engine::Quaternion::Euler(0, 0, degrees));
    }
    liquid::Hydrell_Spawner* spawner = w2.Get();
    if (spawner == nullptr) return;
    // At 1 unit, 3 is raised to 7; 5 units give 15; 10 units would give 30 and are held at 25.
    spawner->Speed = std::clamp(kSpeedPerUnit * length, kMinSpeed, kMaxSpeed);
    const bool held = engine::Input::GetMouseButton(0);
    if (held && !spawner->IsSpawning)
        spawner->Spawn();
    else if (!held && spawner->IsSpawning)
        spawner->StopSpawning();
}

}  // namespace gameplay
