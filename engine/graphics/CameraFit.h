#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Keeps a rectangle of the world, centred on the camera, in view of the orthographic camera on
/// the same object whatever the screen's shape: a narrow screen shows more above and below, a
/// wide one more at the sides. Sets the camera's `orthographicSize` every frame, before the
/// after-frame callbacks that read it.
class CameraFit : public Component {
public:
    float contentHalfWidth = 5;
    float contentHalfHeight = 5;

    /// The half-height that shows the content at this aspect (width / height).
    static float HalfHeightFor(float aspect, float halfWidth, float halfHeight);

protected:
    void OnEnable() override { Apply(); }
    void Update() override { Apply(); }

private:
    void Apply();
};

}  // namespace engine
