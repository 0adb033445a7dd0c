/*
 * On activation, glides the main camera and its followers to a set position and zoom over one
 * second. One tween drives the size of all the cameras, while each camera has its own tween for
 * position. Without a main camera nothing moves.
 */
#include "gameplay/ui/MovingCamera.h"

#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/tween/Tween.h"

namespace gameplay {

namespace {

constexpr float kMoveSeconds = 1;
constexpr float kCameraZ = -10;

}  // namespace

void MovingCamera::OnEnable() {
    engine::Camera* main = engine::Camera::main();
    if (main == nullptr) return;
    engine::Ref<engine::Camera> mainRef(main);
    // A copy of the list, so the tween does not reach back into this component while it runs.
    std::vector<engine::Ref<engine::Camera>> followers = Cameras;
    engine::Tweens::To(main->orthographicSize, CameraSize, kMoveSeconds,
                       [mainRef, followers](float size) {
                           // Tested at each step because a camera can be destroyed during the
                           // second the tween lasts.
                           if (mainRef) mainRef->orthographicSize = size;
                           for (const auto& camera : followers) {
                               if (camera) camera->orthographicSize = size;
                           }
                       })
        .SetEase(engine::Ease::InOutSine);
    engine::Vector3 target{CamPos.x, CamPos.y, kCameraZ};
    auto move = [target](const engine::Ref<engine::Camera>& camera) {
        if (!camera) return;
        // Starts from each camera's own position, so followers that begin apart still arrive
        // together at the same point.
        engine::Tweens::To(camera->transform().position(), target, kMoveSeconds,
                           [camera](engine::Vector3 p) {
                               if (camera) camera->transform().SetPosition(p);
                           })
            .SetEase(engine::Ease::InOutSine);
    };
    move(mainRef);
    for (const auto& camera : Cameras) move(camera);
}

}  // namespace gameplay
