/*
 * Builds an animation clip through chained calls, each adding curves or an event to the one clip
 * the kit holds. The named helpers choose a property and an interpolation and pass their keys to
 * Curve, which makes the keyframes. Done hands out the result.
 */
#include "content/character/ClipKit.h"

namespace content::character {

using engine::AnimationCurve;
using engine::Interpolation;
using engine::Keyframe;

ClipKit::ClipKit(std::string name, float length, bool loop)
    : clip_(std::make_shared<engine::AnimationClip>(std::move(name), length, loop)) {}

ClipKit& ClipKit::Curve(const char* path, const char* property, Keys keys,
                        Interpolation interpolation) {
    AnimationCurve curve;
    for (const auto& [time, value] : keys) curve.AddKey(Keyframe{time, value, interpolation, 0, 0});
    clip_->SetCurve(path, property, std::move(curve));
    return *this;
}

ClipKit& ClipKit::Turn(const char* path, Keys keys) {
    return Curve(path, "localEulerAngles.z", keys, Interpolation::Smooth);
}

ClipKit& ClipKit::TurnY(const char* path, Keys keys) {
    return Curve(path, "localEulerAngles.y", keys, Interpolation::Smooth);
}

ClipKit& ClipKit::MoveX(const char* path, Keys keys) {
    return Curve(path, "localPosition.x", keys, Interpolation::Smooth);
}

ClipKit& ClipKit::MoveY(const char* path, Keys keys) {
    return Curve(path, "localPosition.y", keys, Interpolation::Smooth);
}

// Two separate curves share the same keys; z is not keyed, so it is left alone.
ClipKit& ClipKit::Scale(const char* path, Keys keys) {
    Curve(path, "localScale.x", keys, Interpolation::Smooth);
    return Curve(path, "localScale.y", keys, Interpolation::Smooth);
}

ClipKit& ClipKit::ScaleY(const char* path, Keys keys) {
    return Curve(path, "localScale.y", keys, Interpolation::Smooth);
}

ClipKit& ClipKit::Show(const char* path, Keys keys) {
    // Constant interpolation holds each value until the next key, so a part switches at the key's
    // time instead of passing through values between 0 and 1.
    return Curve(path, "active", keys, Interpolation::Constant);
}

ClipKit& ClipKit::Fade(const char* path, Keys keys) {
    return Curve(path, "opacity", keys, Interpolation::Linear);
}

ClipKit& ClipKit::Event(float time, const char* operation, float parameter) {
    engine::AnimationEvent event;
    event.time = time;
    event.function = operation;
    event.floatParameter = parameter;
    clip_->AddEvent(std::move(event));
    return *this;
}

// Returns the kit's own clip and not a copy, so further calls on the kit would still change what
// was handed out.
std::shared_ptr<const engine::AnimationClip> ClipKit::Done() {
    return clip_;
}

}  // namespace content::character
