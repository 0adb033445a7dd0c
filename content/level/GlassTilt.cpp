/*
 * Turns sideways drags and arrow keys into an accelerometer reading. Update settles angle_ first,
 * then feeds the matching gravity direction to the input system. The driving_ flag records that
 * the reading is overridden, so Release clears it once, when the angle is back at 0 or the
 * component is disabled.
 */
#include "content/level/GlassTilt.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Mathf.h"
#include "engine/ui/UiSystem.h"

namespace content::level {

using engine::Input;
using engine::KeyCode;
namespace Mathf = engine::Mathf;

bool GlassTilt::OverGlass(engine::Vector2 world) const {
    if (!glass) return false;
    engine::Vector3 at = glass->position();
    float cy = at.y + grabCentreHeight;
    return std::fabs(world.x - at.x) <= grabHalfSize.x && std::fabs(world.y - cy) <= grabHalfSize.y;
}

void GlassTilt::Update() {
    engine::InputSystem* input = engine::InputSystem::Current();
    if (input == nullptr) return;
    engine::Vector3 pointer = Input::mouseWorldPosition();
    // A press that the interface has taken does not grab the glass behind it.
    if (Input::GetMouseButtonDown(0) && !engine::UiSystem::IsPointerConsumed() &&
        OverGlass({pointer.x, pointer.y})) {
        dragging_ = true;
        startX_ = pointer.x;
        // The drag counts from the present angle: caught at 48 on its way back and moved one unit
        // right, the glass goes to 72.
        startAngle_ = angle_;
    }
    if (dragging_ && !Input::GetMouseButton(0)) dragging_ = false;

    const float dt = engine::Time::unscaledDeltaTime();
    const bool left = Input::GetKey(KeyCode::LeftArrow);
    const bool right = Input::GetKey(KeyCode::RightArrow);
    if (dragging_) {
        angle_ =
            Mathf::Clamp(startAngle_ + (pointer.x - startX_) * degreesPerUnit, -maxAngle, maxAngle);
    } else if (left != right) {
        // Both arrows together cancel out and fall through to the return below.
        angle_ = Mathf::MoveTowards(angle_, right ? maxAngle : -maxAngle, keyRate * dt);
    } else {
        angle_ = Mathf::MoveTowards(angle_, 0, returnRate * dt);
    }

    if (dragging_ || angle_ != 0) {
        const float radians = angle_ * Mathf::Deg2Rad;
        // A unit vector: 0 degrees gives (0, -1), 90 gives (1, 0) and 150 about (0.5, 0.87).
        input->SetAcceleration({std::sin(radians), -std::cos(radians), 0});
        driving_ = true;
    } else if (driving_) {
        Release();
    }
}

void GlassTilt::Release() {
    if (auto* input = engine::InputSystem::Current()) input->ClearAcceleration();
    driving_ = false;
}

void GlassTilt::OnDisable() {
    dragging_ = false;
    angle_ = 0;
    if (driving_) Release();
}

}  // namespace content::level
