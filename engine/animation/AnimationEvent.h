#pragma once

#include <string>

namespace engine {

/// A moment of a clip that calls the operation named `function` on the components of the
/// animated object, with the parameter that operation takes.
struct AnimationEvent {
    /// Clip seconds.
    float time = 0;
    std::string function;
    float floatParameter = 0;
    int intParameter = 0;
    std::string stringParameter;
};

}  // namespace engine
