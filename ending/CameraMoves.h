#pragma once

#include "engine/graphics/Camera.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace ending {

/// Tweens the field of view to `degrees` over 0.5 s, linear; dropped with the camera.
void TweenFieldOfView(engine::Camera& camera, float degrees);
/// Turns the camera to face `point` over 1 s, with the default ease; dropped with the camera.
void TweenLookAt(engine::Camera& camera, engine::Vector3 point);
/// Faces +z along `forward` with +y kept up as far as it can be; identity for a zero forward.
engine::Quaternion LookRotation(engine::Vector3 forward);
/// Shortest-arc interpolation, t in 0..1.
engine::Quaternion Slerp(engine::Quaternion a, engine::Quaternion b, float t);

}  // namespace ending
