/*
 * Plays a controller's states on a hierarchy by turning layer times into channel values.
 * SetController creates one runtime layer per controller layer, and Play and the cross-fades
 * change a layer's state through Enter. Each Advance binds if needed, moves the layer times while
 * collecting events, evaluates and mixes the layers into the bound channels, and calls the event
 * receivers last. The layers, the binding and the controller share the same layer and state
 * indices, so they have to be replaced together.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationBindings.h"
#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/detail/AnimatorList.h"
#include "engine/animation/detail/ClipEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

// Seconds one pass takes at the state's own speed: a 3 s clip at speed 2 gives 1.5. Speed 0 falls
// back to the clip length instead of dividing by zero.
float StateLength(const AnimatorState& state) {
    float length = state.clipLength();
    return state.speed > 0 ? length / state.speed : length;
}

// Rejects NaN and infinity as well as negative numbers, so a bad input cannot get into a layer's
// clock.
bool IsAmount(float value) {
    return std::isfinite(value) && value >= 0;
}

}  // namespace

// The binding is left out because its channels point at the other animator's components; the first
// Advance builds a new one. Fades are dropped, since their poses hold channel indices of that
// binding. States and times carry over.
Animator::Animator(const Animator& other)
    : Component(other),
      updateMode(other.updateMode),
      controller_(other.controller_),
      speed_(other.speed_),
      layers_(other.layers_) {
    SkipFrameCallbacks();
    for (Layer& layer : layers_) {
        layer.from.clear();
        layer.fade = 0;
        layer.faded = 0;
    }
}

void Animator::Warn(const std::string& message) const {
    Log::Warning("Animator on '" + name() + "': " + message);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // What the old controller animated goes back to rest before the new one takes over.
    for (detail::BoundChannel& c : binding_.channels()) {
        // Only an animated channel has had its rest value read from the component, so the others
        // are left alone.
        if (c.animated) c.channel.Set(c.rest);
    }
    // Leaves the binding unbuilt, which makes the next Advance bind the new controller.
    binding_.Clear();
    unreceived_.clear();
    controller_ = std::move(controller);
    layers_.clear();
    if (controller_ == nullptr) return;
    for (const AnimatorControllerLayer& source : controller_->layers()) {
        Layer layer;
        // The first layer gets weight 1 whatever its default weight says.
        layer.weight = layers_.empty() ? 1 : source.defaultWeight;
        if (!source.defaultState.empty()) {
            layer.state = source.FindState(source.defaultState);
            if (layer.state < 0) {
                Warn("layer '" + source.name + "' has no default state '" + source.defaultState +
                     "'; it starts with its first state");
            }
        }
        // A layer without states keeps -1, for which StateOf returns null, so it animates nothing.
        if (layer.state < 0 && !source.states.empty()) layer.state = 0;
        for (const AnimatorState& s : source.states) {
            if (!s.next.empty() && source.FindState(s.next) < 0) {
                Warn("state '" + s.name + "' goes on to '" + s.next + "', which layer '" +
                     source.name + "' does not have; it holds its last frame instead");
            }
        }
        layers_.push_back(std::move(layer));
    }
}

void Animator::SetSpeed(float speed) {
    if (!IsAmount(speed)) {
        Warn("speed " + std::to_string(speed) + " is not a forward speed; using 0");
        speed = 0;
    }
    speed_ = speed;
}

// Null covers a missing controller, layer or state, so callers can pass a layer's state of -1
// unchecked. The pointer leads into the controller's own state list.
const AnimatorState* Animator::StateOf(int layer, int state) const {
    if (controller_ == nullptr || layer < 0 || layer >= layerCount()) return nullptr;
    const auto& states = controller_->layers()[static_cast<size_t>(layer)].states;
    return state >= 0 && state < static_cast<int>(states.size())
               ? &states[static_cast<size_t>(state)]
               : nullptr;
}

// Searches from the base layer up when `layer` is -1; other negative numbers are rejected. A
// result of 0 or more means that FindState will succeed on that layer, and the callers index with
// it unchecked.
int Animator::ResolveLayer(std::string_view state, int layer, std::string_view call) const {
    std::string asked = std::string(call) + "('" + std::string(state) + "')";
    if (controller_ == nullptr) {
        Warn("no controller; " + asked + " ignored");
        return -1;
    }
    const auto& layers = controller_->layers();
    if (layer == -1) {
        for (size_t i = 0; i < layers.size(); ++i) {
            if (layers[i].FindState(state) >= 0) return static_cast<int>(i);
        }
        Warn("no state '" + std::string(state) + "' on any layer; " + asked + " ignored");
        return -1;
    }
    if (layer < 0 || layer >= static_cast<int>(layers.size())) {
        Warn("no layer " + std::to_string(layer) + "; " + asked + " ignored");
        return -1;
    }
    if (layers[static_cast<size_t>(layer)].FindState(state) < 0) {
        Warn("no state '" + std::string(state) + "' on layer '" +
             layers[static_cast<size_t>(layer)].name + "'; " + asked + " ignored");
        return -1;
    }
    return layer;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    int l = ResolveLayer(state, layer, "Play");
    if (l < 0) return;
    Enter(l, controller_->layers()[static_cast<size_t>(l)].FindState(state), normalizedTime, 0);
}

void Animator::CrossFade(std::string_view state, float normalizedDuration, int layer,
                         float normalizedTime) {
    int l = ResolveLayer(state, layer, "CrossFade");
    if (l < 0) return;
    if (!IsAmount(normalizedDuration)) {
        Warn("cross-fade of " + std::to_string(normalizedDuration) + " to '" + std::string(state) +
             "' is not a duration; switching at once");
        normalizedDuration = 0;
    }
    const auto& target = controller_->layers()[static_cast<size_t>(l)];
    int s = target.FindState(state);
    // The fraction is taken of the new state's length at its own speed: 0.25 of a 2 s clip at
    // speed 2 is 0.25 s. An empty state has length 0, so the switch is immediate.
    float seconds = normalizedDuration * StateLength(target.states[static_cast<size_t>(s)]);
    Enter(l, s, normalizedTime, seconds);
}

void Animator::CrossFadeInFixedTime(std::string_view state, float seconds, int layer,
                                    float normalizedTime) {
    int l = ResolveLayer(state, layer, "CrossFadeInFixedTime");
    if (l < 0) return;
    if (!IsAmount(seconds)) {
        Warn("cross-fade of " + std::to_string(seconds) + " s to '" + std::string(state) +
             "' is not a duration; switching at once");
        seconds = 0;
    }
    Enter(l, controller_->layers()[static_cast<size_t>(l)].FindState(state), normalizedTime,
          seconds);
}

// Common end of Play, the cross-fades and the automatic step to a next state. It expects a valid
// layer and state index, which its callers have looked up.
void Animator::Enter(int index, int state, float normalizedTime, float fadeSeconds) {
    if (!IsAmount(normalizedTime)) {
        Warn("normalized time " + std::to_string(normalizedTime) + " is not a time; using 0");
        normalizedTime = 0;
    }
    Layer& layer = layers_[static_cast<size_t>(index)];
    // The old pose has to be evaluated before the state and time below change. If a fade is still
    // running, the result is its present blend, so an interrupted fade goes on from what is
    // showing without a jump.
    if (fadeSeconds > 0) {
        // Before the first update nothing was shown yet, so the fade starts from rest.
        detail::Pose from = binding_.built() ? EvaluateLayer(index) : detail::Pose{};
        layer.from = std::move(from);
        layer.fade = fadeSeconds;
        layer.faded = 0;
    } else {
        layer.from.clear();
        layer.fade = 0;
        layer.faded = 0;
    }
    layer.state = state;
    // Layer time counts clip seconds, not scaled by speed: a normalized time of 1.5 on a 2 s clip
    // gives 3.
    layer.time = static_cast<double>(normalizedTime) * StateOf(index, state)->clipLength();
    layer.fresh = true;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) {
        Warn("no layer " + std::to_string(layer) + " to read the state of");
        return {};
    }
    const Layer& l = layers_[static_cast<size_t>(layer)];
    const AnimatorState* state = StateOf(layer, l.state);
    if (state == nullptr) return {};
    AnimatorStateInfo info;
    info.name = state->name;
    info.length = StateLength(*state);
    float clipLength = state->clipLength();
    // Both numbers are clip seconds, so speed cancels out: 3 s into a 2 s clip reads 1.5. A state
    // of zero length reads 0.
    info.normalizedTime = clipLength > 0 ? static_cast<float>(l.time / clipLength) : 0.0f;
    info.speed = state->speed;
    info.loop = state->loops();
    return info;
}

// Stays true until the Advance that completes the fade has applied its pose.
bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].fade > 0;
}

bool Animator::HasState(int layer, std::string_view state) const {
    return controller_ != nullptr && layer >= 0 && layer < layerCount() &&
           controller_->layers()[static_cast<size_t>(layer)].FindState(state) >= 0;
}

int Animator::GetLayerIndex(std::string_view layer) const {
    return controller_ != nullptr ? controller_->FindLayer(layer) : -1;
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < layerCount() ? layers_[static_cast<size_t>(layer)].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer <= 0 || layer >= layerCount()) {
        Warn(layer == 0 ? "the base layer always weighs 1"
                        : "no layer " + std::to_string(layer) + " to weigh");
        return;
    }
    // Written as a negated range test so that NaN, which fails every comparison, is caught too.
    if (!(weight >= 0 && weight <= 1)) {
        Warn("layer weight " + std::to_string(weight) + " is outside 0..1; clamped");
        // std::clamp would hand NaN back unchanged, so it is replaced by 0 first.
        weight = std::isnan(weight) ? 0 : std::clamp(weight, 0.0f, 1.0f);
    }
    layers_[static_cast<size_t>(layer)].weight = weight;
}

// Puts animated channels back to rest before clearing, because the rest values are stored in the
// binding itself. The new binding then reads true rest values instead of animated ones. Layer
// states and times are kept, but running fades end at once.
void Animator::Rebind() {
    for (detail::BoundChannel& c : binding_.channels()) {
        if (c.animated) c.channel.Set(c.rest);
    }
    // Fades hold channel indices of the old binding.
    for (Layer& layer : layers_) {
        layer.from.clear();
        layer.fade = 0;
    }
    binding_.Clear();
    if (controller_ != nullptr) {
        binding_.Build(gameObject(), *controller_, AnimationBindings::Current());
    }
}

// The order matters: times first, then the pose, then the end of fades, then events. Handlers thus
// see the new pose.
void Animator::Advance(float seconds) {
    if (controller_ == nullptr) return;
    if (!binding_.built()) Rebind();
    // A negative or non-finite time becomes a step of 0, and the pose is still applied.
    double step = IsAmount(seconds) ? static_cast<double>(seconds) * speed_ : 0.0;
    std::vector<AnimationEvent> passed;
    for (int i = 0; i < layerCount(); ++i) AdvanceLayer(i, step, passed);
    ApplyPose();
    // Fades end only after ApplyPose, so the last blend, at fraction 1, is still written.
    for (Layer& layer : layers_) {
        if (layer.fade > 0 && layer.faded >= layer.fade) {
            layer.fade = 0;
            layer.from.clear();
        }
    }
    // Comes last because a handler may play another state, replace the controller or destroy this
    // animator; no member is touched here afterwards.
    Dispatch(passed);
}

void Animator::AdvanceLayer(int index, double step, std::vector<AnimationEvent>& passed) {
    Layer& layer = layers_[static_cast<size_t>(index)];
    // A fade runs on the animator's speed but not the state's: with a step of 0.1 and state speed
    // 2, the fade gains 0.1 s and the state 0.2 s.
    if (layer.fade > 0) layer.faded += step;
    const AnimatorState* state = StateOf(index, layer.state);
    if (state == nullptr) return;
    double previous = layer.time;
    layer.time += step * state->speed;
    if (state->clip != nullptr) {
        // Collected before any change of state below, so events near the end of the old state are
        // not lost.
        detail::CollectEvents(*state->clip, state->loops(), previous, layer.time, layer.fresh,
                              passed);
    }
    layer.fresh = false;
    // At most one change of state per layer and step. An empty state has length 0, so it moves on
    // to its next state in its first step.
    if (!state->loops() && !state->next.empty() && layer.time >= state->clipLength()) {
        int next = controller_->layers()[static_cast<size_t>(index)].FindState(state->next);
        if (next >= 0) Enter(index, next, 0, state->nextFadeSeconds);
    }
}

// Computes the layer's pose without changing anything, which lets Enter capture a fade's starting
// pose with it as well as ApplyPose.
detail::Pose Animator::EvaluateLayer(int index) const {
    const Layer& layer = layers_[static_cast<size_t>(index)];
    detail::Pose current;
    const AnimatorState* state = StateOf(index, layer.state);
    if (state != nullptr && state->clip != nullptr) {
        double length = state->clipLength();
        // Looping time wraps, so 2.5 s in a 2 s clip samples at 0.5. Otherwise time is held inside
        // the clip, so a finished state keeps its last frame although its time runs on.
        double t = state->loops() && length > 0 ? std::fmod(layer.time, length)
                                                : std::clamp(layer.time, 0.0, length);
        const auto& tracks = state->clip->tracks();
        for (size_t i = 0; i < tracks.size(); ++i) {
            float value = tracks[i].curve.Evaluate(static_cast<float>(t));
            // The track's position in the clip is the key into the binding. One track may drive
            // several channels, and an unresolved one drives none.
            for (int c : binding_.Track(index, layer.state, static_cast<int>(i))) {
                current.push_back({c, value, 1});
            }
        }
        detail::Normalize(current);
    }
    if (layer.fade <= 0) return current;
    // 0.1 s into a 0.4 s fade gives 0.25. Clamping covers a step that runs past the end.
    auto t = static_cast<float>(std::clamp(layer.faded / layer.fade, 0.0, 1.0));
    return detail::Blend(layer.from, current, t);
}

// Mixes the layers from the base up, each pulling a channel towards its value by weight. With rest
// 0, a base value of 10 gives 10, and a layer above with value 20 at weight 0.25 moves that to
// 12.5. Components are written once, after all layers.
void Animator::ApplyPose() {
    auto& channels = binding_.channels();
    values_.assign(channels.size(), 0);
    hit_.assign(channels.size(), 0);
    for (int i = 0; i < layerCount(); ++i) {
        float layerWeight = i == 0 ? 1 : layers_[static_cast<size_t>(i)].weight;
        for (const detail::PoseSample& s : EvaluateLayer(i)) {
            auto c = static_cast<size_t>(s.channel);
            detail::BoundChannel& bound = channels[c];
            if (!hit_[c]) {
                hit_[c] = 1;
                // Rest is read only when the animator takes the channel over; later the component
                // holds this animator's own output.
                if (!bound.animated) {
                    bound.rest = bound.channel.Get();
                    bound.animated = true;
                }
                // Starting from rest lets a partial weight blend with the untouched value. A layer
                // of weight 0 still marks the channel as hit, and so keeps it at rest.
                values_[c] = bound.rest;
            }
            float w = std::clamp(layerWeight * s.weight, 0.0f, 1.0f);
            values_[c] += (s.value - values_[c]) * w;
        }
    }
    for (size_t c = 0; c < channels.size(); ++c) {
        detail::BoundChannel& bound = channels[c];
        if (hit_[c]) {
            bound.channel.Set(values_[c]);
        } else if (bound.animated) {
            // Written back once and then released, so other code can change the property, and its
            // new value becomes the rest when a state next animates it.
            bound.channel.Set(bound.rest);
            bound.animated = false;
        }
    }
}

void Animator::Dispatch(const std::vector<AnimationEvent>& passed) {
    // A handler may destroy this animator, so the ref is tested before each event and again before
    // members are used.
    Ref<Animator> self(this);
    for (const AnimationEvent& event : passed) {
        if (!self) return;
        // Collected per event: a handler may add or remove components.
        std::vector<Ref<Component>> receivers;
        for (const auto& c : gameObject().components()) {
            if (dynamic_cast<AnimationEventReceiver*>(c.get()) != nullptr) {
                receivers.emplace_back(c.get());
            }
        }
        bool taken = false;
        for (const Ref<Component>& r : receivers) {
            // A receiver removed by an earlier handler yields null here and is skipped.
            if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(r.Get())) {
                // The call stands left of the `||` so that every receiver gets the event, even
                // after one has taken it.
                taken = receiver->ReceiveAnimationEvent(event) || taken;
            }
        }
        if (!self) return;
        // The set limits the warning to one per event name until SetController clears it.
        if (!taken && unreceived_.insert(event.function).second) {
            Warn("no component takes the event '" + event.function + "'");
        }
    }
}

void Animator::OnEnable() {
    auto& list = detail::AnimatorList::Of(Runtime::Get());
    list.Add(*this);
    // The list is asked only when no system is installed, as `&&` stops at the first false.
    if (AnimationSystem::Current() == nullptr && list.FirstWithoutSystem()) {
        Log::Warning(
            "Animator: no animation system is installed; animators stand still until "
            "AnimationSystem::Install()");
    }
}

void Animator::OnDisable() {
    detail::AnimatorList::Of(Runtime::Get()).Remove(*this);
}

}  // namespace engine
