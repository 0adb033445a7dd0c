#pragma once

namespace liquid {

enum class EmissionType { ParticleSystem = 0, FillerCollider = 1 };

enum class FillerColliderType { Box = 0, Circle = 1, Polygon = 2 };

/// Fluid look, sent to the renderer as a number.
enum class EnumTypes { Regular = 0, Refracting = 1, Toon = 2, Glossy = 3, Refract_Glossy = 4 };

}  // namespace liquid
