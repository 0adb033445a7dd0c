/*
 * Builds the layers and states that animators later read by index. The constructor creates the
 * base layer, AddLayer appends more, and AddState and SetDefaultState fill them. Bad weights and
 * speeds are corrected as they come in, while a call for a missing layer is logged and dropped.
 * Layers and states are never removed or reordered, so an index stays valid.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

int AnimatorControllerLayer::FindState(std::string_view state) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == state) return static_cast<int>(i);
    }
    return -1;
}

AnimatorController::AnimatorController(std::string controllerName)
    : name(std::move(controllerName)) {
    // With this layer in place, the default layer argument of 0 works without any AddLayer call.
    layers_.push_back({"Base Layer", 1, {}, {}});
}

int AnimatorController::AddLayer(std::string layerName, float defaultWeight) {
    // The negated test also catches NaN, which becomes 0 below; 1.5 becomes 1.
    if (!(defaultWeight >= 0 && defaultWeight <= 1)) {
        Log::Warning("AnimatorController '" + name + "': layer '" + layerName + "' weight " +
                     std::to_string(defaultWeight) + " is outside 0..1; clamped");
        defaultWeight = std::isnan(defaultWeight) ? 0 : std::clamp(defaultWeight, 0.0f, 1.0f);
    }
    layers_.push_back({std::move(layerName), defaultWeight, {}, {}});
    return static_cast<int>(layers_.size()) - 1;
}

bool AnimatorController::CheckLayer(int layer, std::string_view what) const {
    if (layer >= 0 && layer < static_cast<int>(layers_.size())) return true;
    Log::Warning("AnimatorController '" + name + "': no layer " + std::to_string(layer) + " for " +
                 std::string(what) + "; ignored");
    return false;
}

void AnimatorController::AddState(AnimatorState state, int layer) {
    if (!CheckLayer(layer, "state '" + state.name + "'")) return;
    // The first test catches negatives and NaN, the second infinity.
    if (!(state.speed >= 0) || !std::isfinite(state.speed)) {
        Log::Warning("AnimatorController '" + name + "': state '" + state.name + "' speed " +
                     std::to_string(state.speed) + " is not a forward speed; using 0");
        state.speed = 0;
    }
    auto& states = layers_[static_cast<size_t>(layer)].states;
    int existing = layers_[static_cast<size_t>(layer)].FindState(state.name);
    if (existing >= 0) {
        Log::Warning("AnimatorController '" + name + "': state '" + state.name +
                     "' added twice to a layer; the later one replaces it");
        // Replaced in its old position, so the other states keep their indices and names stay
        // unique within the layer.
        states[static_cast<size_t>(existing)] = std::move(state);
        return;
    }
    states.push_back(std::move(state));
}

void AnimatorController::AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip,
                                  int layer) {
    AnimatorState state;
    state.name = std::move(stateName);
    state.clip = std::move(clip);
    AddState(std::move(state), layer);
}

// The name is not looked up here, so it may be set before its state is added;
// Animator::SetController checks it.
void AnimatorController::SetDefaultState(std::string stateName, int layer) {
    if (!CheckLayer(layer, "default state '" + stateName + "'")) return;
    layers_[static_cast<size_t>(layer)].defaultState = std::move(stateName);
}

int AnimatorController::FindLayer(std::string_view layerName) const {
    for (size_t i = 0; i < layers_.size(); ++i) {
        if (layers_[i].name == layerName) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace engine
