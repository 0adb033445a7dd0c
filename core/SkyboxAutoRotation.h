#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Material;
}

namespace core {

/// Turns the sky with the time since the scene loaded, on a private copy of the sky material
/// so the shared one never changes.
class SkyboxAutoRotation : public engine::Component {
public:
    /// Rotation value added per second of game time.
    float speed = 0.25f;

    /// Sets "_Rotation" of the copy.
    void RotateSkybox(float angle);
    const std::shared_ptr<engine::Material>& skybox() const { return _skybox; }

protected:
    void Start() override;
    void Update() override;

private:
    std::shared_ptr<engine::Material> _skybox;
};

}  // namespace core
