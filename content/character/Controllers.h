#pragma once

#include <memory>

#include "engine/animation/AnimatorController.h"

namespace content::character {

/// Every reaction and the drinking, on the base layer.
std::shared_ptr<const engine::AnimatorController> BodyController();
/// "Idle" and "RatHead": ears up, nose twitching.
std::shared_ptr<const engine::AnimatorController> HeadController();
/// "Open" and "Blink", for the eyes' own animator.
std::shared_ptr<const engine::AnimatorController> FaceController();

}  // namespace content::character
