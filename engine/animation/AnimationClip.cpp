#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

AnimationClip::AnimationClip(std::string clipName, float length, bool looping)
    : name(std::move(clipName)), loop(looping) {
    SetLength(length);
}

float AnimationClip::length() const {
    if (length_ > 0) return length_;
    float last = 0;
    for (const AnimationTrack& t : tracks_) last = std::max(last, t.curve.duration());
    if (!events_.empty()) last = std::max(last, events_.back().time);
    return last;
}

void AnimationClip::SetLength(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0) {
        Log::Warning("AnimationClip '" + name + "': length " + std::to_string(seconds) +
                     " is not a duration; the last key decides it");
        seconds = 0;
    }
    length_ = seconds;
}

void AnimationClip::SetCurve(std::string path, std::string property, AnimationCurve curve) {
    for (AnimationTrack& t : tracks_) {
        if (t.path == path && t.property == property) {
            t.curve = std::move(curve);
            return;
        }
    }
    tracks_.push_back({std::move(path), std::move(property), std::move(curve)});
}

void AnimationClip::SetVectorKeys(const std::string& path, const std::string& property,
                                  const std::vector<VectorKey>& keys, Interpolation interpolation) {
    std::array<AnimationCurve, 3> curves;
    for (const VectorKey& k : keys) {
        curves[0].AddKey({k.time, k.value.x, interpolation});
        curves[1].AddKey({k.time, k.value.y, interpolation});
        curves[2].AddKey({k.time, k.value.z, interpolation});
    }
    SetCurve(path, property + ".x", std::move(curves[0]));
    SetCurve(path, property + ".y", std::move(curves[1]));
    SetCurve(path, property + ".z", std::move(curves[2]));
}

void AnimationClip::SetColorKeys(const std::string& path, const std::string& property,
                                 const std::vector<ColorKey>& keys, Interpolation interpolation) {
    std::array<AnimationCurve, 4> curves;
    for (const ColorKey& k : keys) {
        curves[0].AddKey({k.time, k.value.r, interpolation});
        curves[1].AddKey({k.time, k.value.g, interpolation});
        curves[2].AddKey({k.time, k.value.b, interpolation});
        curves[3].AddKey({k.time, k.value.a, interpolation});
    }
    SetCurve(path, property + ".r", std::move(curves[0]));
    SetCurve(path, property + ".g", std::move(curves[1]));
    SetCurve(path, property + ".b", std::move(curves[2]));
    SetCurve(path, property + ".a", std::move(curves[3]));
}

void AnimationClip::AddEvent(AnimationEvent event) {
    float end = length();
    if (!std::isfinite(event.time) || event.time < 0 || (length_ > 0 && event.time > end)) {
        float moved = std::isfinite(event.time) && event.time > 0 ? end : 0;
        Log::Warning("AnimationClip '" + name + "': event '" + event.function + "' at " +
                     std::to_string(event.time) + " s is outside the clip; moved to " +
                     std::to_string(moved) + " s");
        event.time = moved;
    }
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
}

void AnimationClip::AddEvent(float time, std::string function) {
    AnimationEvent event;
    event.time = time;
    event.function = std::move(function);
    AddEvent(std::move(event));
}

}  // namespace engine
