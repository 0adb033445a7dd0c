#pragma once

namespace engine {

/// How a curve goes from one key to the next.
enum class Interpolation {
    /// Holds the key's value until the next key.
    Constant,
    Linear,
    /// Cubic Hermite through the key's out-tangent and the next key's in-tangent.
    Smooth,
};

struct Keyframe {
    float time = 0;
    float value = 0;
    /// The segment from this key to the next one.
    Interpolation interpolation = Interpolation::Linear;
    /// Slopes in value per second on either side of the key; smooth segments only.
    float inTangent = 0;
    float outTangent = 0;
};

}  // namespace engine
