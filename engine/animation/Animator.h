#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/detail/AnimatorBinding.h"
#include "engine/animation/detail/Pose.h"
#include "engine/core/Component.h"

namespace engine {

enum class AnimatorUpdateMode {
    /// Game time: slows with the time scale, stops at 0.
    Normal,
    /// Real time: menus keep moving while the game is paused.
    UnscaledTime,
};

/// Plays a controller's states on its object and the objects below it, once per frame in the
/// animation phase (see `AnimationSystem`). Each layer has one current state; the state asked for
/// is current from the call that asks for it, so its name, length and time read at once.
///
/// A channel (one float of one property) that no layer animates any more goes back to the value it
/// had before the animator took it over; one that a cross-fade leaves fades back to it. A disabled
/// animator, or one on an inactive object, holds its pose and its states' times.
class Animator final : public Component {
public:
    Animator() { SkipFrameCallbacks(); }
    /// A copy keeps the controller, settings and states, and binds to its own hierarchy.
    Animator(const Animator& other);

    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    /// Enters each layer's default state at its start; binds on the next update.
    void SetController(std::shared_ptr<const AnimatorController> controller);

    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    /// Multiplies every state's speed; below 0 is logged and read as 0.
    float speed() const { return speed_; }
    void SetSpeed(float speed);

    /// Switches the layer to the state at once, `normalizedTime` passes in. Layer -1 is the first
    /// layer that has the state. An unknown state or layer is logged and changes nothing.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
    /// Like Play, blending the layer's pose into the new state over `normalizedDuration` of the
    /// new state's length.
    void CrossFade(std::string_view state, float normalizedDuration, int layer = -1,
                   float normalizedTime = 0);
    void CrossFadeInFixedTime(std::string_view state, float seconds, int layer = -1,
                              float normalizedTime = 0);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    bool HasState(int layer, std::string_view state) const;

    int layerCount() const { return static_cast<int>(layers_.size()); }
    /// Index of the named layer, or -1.
    int GetLayerIndex(std::string_view layer) const;
    float GetLayerWeight(int layer) const;
    /// The base layer always weighs 1; other weights are clamped to 0..1.
    void SetLayerWeight(int layer, float weight);

    /// Resolves the clips' paths and properties again, after the hierarchy below changed.
    void Rebind();
    /// Moves every layer `seconds` of the animator's clock on, applies the pose and then calls
    /// the events passed. The animation system calls it with game or real time by `updateMode`.
    void Advance(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Layer {
        int state = -1;
        double time = 0;    // clip seconds since the state began
        bool fresh = true;  // an event at the start time fires on the first step
        float weight = 1;
        detail::Pose from;  // the pose a cross-fade started from
        double fade = 0;    // seconds of the cross-fade; 0 when none
        double faded = 0;
    };

    const AnimatorState* StateOf(int layer, int state) const;
    /// Layer index, with -1 resolved to the first that has the state; -1 when none has it.
    int ResolveLayer(std::string_view state, int layer, std::string_view call) const;
    void Enter(int layer, int state, float normalizedTime, float fadeSeconds);
    void AdvanceLayer(int index, double step, std::vector<AnimationEvent>& passed);
    detail::Pose EvaluateLayer(int index) const;
    void ApplyPose();
    void Dispatch(const std::vector<AnimationEvent>& passed);
    void Warn(const std::string& message) const;

    std::shared_ptr<const AnimatorController> controller_;
    float speed_ = 1;
    std::vector<Layer> layers_;
    detail::AnimatorBinding binding_;
    std::set<std::string> unreceived_;  // events already reported as taken by no component
    // Scratch of ApplyPose, kept to spare the allocations.
    std::vector<float> values_;
    std::vector<char> hit_;
};

}  // namespace engine
