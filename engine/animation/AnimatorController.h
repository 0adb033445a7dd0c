#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorState.h"

namespace engine {

/// A layer of named states. The base layer (index 0) always weighs 1; each later layer overrides
/// the layers below it, for the channels its state animates, by its weight.
struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1;
    std::vector<AnimatorState> states;
    /// Entered when an animator gets the controller; empty: the first state.
    std::string defaultState;

    /// Index in `states`, or -1.
    int FindState(std::string_view state) const;
};

/// Layers of named states, built in code and shared by the animators that use it: build it, then
/// hand it out as a shared pointer to const.
class AnimatorController {
public:
    /// Starts with the layer "Base Layer".
    explicit AnimatorController(std::string controllerName = {});

    std::string name;

    /// The new layer's index.
    int AddLayer(std::string layerName, float defaultWeight = 1);
    /// A state named as an existing one of the layer replaces it, with a log line.
    void AddState(AnimatorState state, int layer = 0);
    void AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip, int layer = 0);
    void SetDefaultState(std::string stateName, int layer = 0);

    const std::vector<AnimatorControllerLayer>& layers() const { return layers_; }
    /// Index of the layer, or -1.
    int FindLayer(std::string_view layerName) const;

private:
    bool CheckLayer(int layer, std::string_view what) const;

    std::vector<AnimatorControllerLayer> layers_;
};

}  // namespace engine
