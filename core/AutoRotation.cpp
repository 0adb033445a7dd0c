/*
 * Accumulates an angle that Start takes from the object, so rotation set elsewhere is overwritten
 * at the next Update.
 */
#include "core/AutoRotation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace core {

void AutoRotation::Start() {
    angle = transform().localEulerAngles();
}

void AutoRotation::Update() {
    angle = angle + speed * (engine::Time::deltaTime() * 100.0f);
    transform().SetLocalEulerAngles(angle);
}

}  // namespace core
