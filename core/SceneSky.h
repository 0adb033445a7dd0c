#pragma once

#include <memory>

namespace engine {
class Material;
}

namespace core {

/// The current runtime's sky material, which the background camera draws behind the scene.
class SceneSky {
public:
    static std::shared_ptr<engine::Material> Material();
    static void SetMaterial(std::shared_ptr<engine::Material> material);
};

}  // namespace core
