#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/graphics/Mesh.h"

namespace engine {

/// Holds the mesh a MeshRenderer on the same object draws. Copies share the mesh.
class MeshFilter : public Component {
public:
    MeshFilter() { SkipFrameCallbacks(); }
    std::shared_ptr<Mesh> mesh;
};

}  // namespace engine
