#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/RenderTarget.h"

namespace engine {

class RenderSystem;

/// A post-process on a camera's object. When any is enabled, the camera draws into a temporary
/// target first; each effect then draws `source` into `destination` (null: the screen), the last
/// one into the camera's own target.
class CameraEffect : public Component {
public:
    virtual void OnRenderImage(RenderSystem& renderer, const std::shared_ptr<RenderTarget>& source,
                               const std::shared_ptr<RenderTarget>& destination) = 0;
};

}  // namespace engine
