/*
 * Moves a camera by tweens and supplies the rotation maths they need. TweenLookAt builds its goal
 * with LookRotation and blends towards it with Slerp, while TweenFieldOfView changes one number.
 * Both read their start and goal once, when called, so a target that moves later is not followed.
 */
#include "ending/CameraMoves.h"

#include <cmath>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace ending {

void TweenFieldOfView(engine::Camera& camera, float degrees) {
    engine::Ref<engine::Camera> target(camera);
    engine::Tweens::To(camera.fieldOfView, degrees, 0.5f,
                       [target](float fov) {
                           if (target) target->fieldOfView = fov;
                       })
        .SetEase(engine::Ease::Linear)
        .SetLink(camera);
}

void TweenLookAt(engine::Camera& camera, engine::Vector3 point) {
    engine::Ref<engine::Camera> target(camera);
    engine::Quaternion from = camera.transform().rotation();
    engine::Quaternion to = LookRotation(point - camera.transform().position());
    engine::Tweens::To(0.0f, 1.0f, 1.0f, [target, from, to](float t) {
        if (target) target->transform().SetRotation(Slerp(from, to, t));
    }).SetLink(camera);
}

engine::Quaternion LookRotation(engine::Vector3 forward) {
    engine::Vector3 f = forward.Normalized();
    // Reached when the camera stands on the point itself, where no direction exists.
    if (f.SqrMagnitude() == 0) return engine::Quaternion::identity();
    engine::Vector3 right = engine::Vector3::Cross(engine::Vector3::up(), f).Normalized();
    // Looking straight up or down: any right-hand axis will do.
    if (right.SqrMagnitude() == 0) right = {1, 0, 0};
    // Forward and right are perpendicular unit vectors, so this product already has length one.
    engine::Vector3 up = engine::Vector3::Cross(f, right);
    // Columns right, up, forward of the rotation matrix, to a quaternion.
    float m00 = right.x, m01 = up.x, m02 = f.x;
    float m10 = right.y, m11 = up.y, m12 = f.y;
    float m20 = right.z, m21 = up.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    engine::Quaternion q;
    // Each branch divides by a term that stays well above zero for its case. Forward (1,0,0) gives
    // trace 1 and a quarter turn about y; forward (0,0,-1) gives trace -1 and takes the m11
    // branch, with s = 4 and y = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

engine::Quaternion Slerp(engine::Quaternion a, engine::Quaternion b, float t) {
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negation are the same rotation; flipping one avoids the long way round.
    if (dot < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    float wa = 1 - t;
    float wb = t;
    // Nearly equal rotations keep the linear weights, since sinTheta would approach zero and the
    // division would blow up.
    if (dot < 0.9995f) {
        float theta = std::acos(dot);
        float sinTheta = std::sin(theta);
        wa = std::sin((1 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    engine::Quaternion q{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z,
                         wa * a.w + wb * b.w};
    return q.Normalized();
}

}  // namespace ending
