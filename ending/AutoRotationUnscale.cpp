#include "ending/AutoRotationUnscale.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace ending {

void AutoRotationUnscale::Start() {
    angle = transform().eulerAngles();
}

void AutoRotationUnscale::Update() {
    // Scaling by 100 gives the unit: speed 0.9 over a 0.02 s frame adds 1.8 degrees.
    angle = angle + speed * (engine::Time::unscaledDeltaTime() * 100.0f);
    transform().SetEulerAngles(angle);
}

}  // namespace ending
