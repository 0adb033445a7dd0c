/*
 * Stores keyframes in time order and interpolates between the two that surround a given time.
 * Construction from a list and the factory functions all go through AddKey, so the sorting and the
 * finite check hold for each key, and Evaluate can use binary search. The interpolation mode of
 * the earlier key decides the shape of a segment.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Cubic through both keys, with s running from 0 to 1. Tangents are slopes per unit of time, so
// they are scaled by span: over 2 s a slope of 3 counts as 6. With flat tangents, values 0 to 10
// give 1.5625 at s = 0.25.
float Hermite(const Keyframe& a, const Keyframe& b, float s) {
    float span = b.time - a.time;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    for (const Keyframe& key : keys) AddKey(key);
}

AnimationCurve AnimationCurve::Linear(float time0, float value0, float time1, float value1) {
    return {{time0, value0, Interpolation::Linear}, {time1, value1, Interpolation::Linear}};
}

AnimationCurve AnimationCurve::EaseInOut(float time0, float value0, float time1, float value1) {
    return {{time0, value0, Interpolation::Smooth}, {time1, value1, Interpolation::Smooth}};
}

AnimationCurve AnimationCurve::Constant(float value) {
    return {{0, value, Interpolation::Constant}};
}

void AnimationCurve::AddKey(Keyframe key) {
    if (!std::isfinite(key.time) || !std::isfinite(key.value) || !std::isfinite(key.inTangent) ||
        !std::isfinite(key.outTangent)) {
        Log::Warning("AnimationCurve: a key at time " + std::to_string(key.time) +
                     " is not a finite number; dropped");
        return;
    }
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    // Written as a negation so that a NaN time also returns the first value instead of reaching
    // the search.
    if (!(time > keys_.front().time)) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The segment [a, b) that holds time; a key exactly at time starts the segment.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    // The two checks above leave time strictly between the first and last key, so next is neither
    // begin nor end. With keys at 0, 1, 1 and 2, time 1 selects the second key at 1 as a, which
    // produces the jump.
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    float s = (time - a.time) / span;
    switch (a.interpolation) {
        case Interpolation::Constant:
            return a.value;
        case Interpolation::Linear:
            // From 0 at 1 s to 10 at 3 s, time 1.5 gives s = 0.25 and the value 2.5.
            return a.value + (b.value - a.value) * s;
        case Interpolation::Smooth:
            return Hermite(a, b, s);
    }
    // Reached when the mode matches no case above; the segment then holds its first value.
    return a.value;
}

}  // namespace engine
