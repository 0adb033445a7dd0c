/*
 * Steps the z angle once a frame in an endless coroutine.
 */
#include "gameplay/props/Rotation.h"

#include "engine/core/Transform.h"

namespace gameplay {

void Rotation::Start() {
    StartCoroutine(Swing());
}

engine::Routine Rotation::Swing() {
    const engine::Vector3 start = transform().localEulerAngles();
    float z = start.z;
    while (true) {
        // Tested before the step, so the angle can pass a limit by one step: 137 goes to 138, then
        // turns back.
        if (z > kUpper || z < kLower) amount = -amount;
        z += amount;
        transform().SetLocalEulerAngles({start.x, start.y, z});
        co_yield nullptr;
    }
}

}  // namespace gameplay
