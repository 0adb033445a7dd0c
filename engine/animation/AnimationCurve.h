#pragma once

#include <initializer_list>
#include <vector>

#include "engine/animation/Keyframe.h"

namespace engine {

/// A float over time through keys kept in time order. Before the first key it holds the first
/// value, after the last the last value; an empty curve reads 0.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);

    static AnimationCurve Linear(float time0, float value0, float time1, float value1);
    /// Flat tangents at both ends: starts and stops gently.
    static AnimationCurve EaseInOut(float time0, float value0, float time1, float value1);
    /// One value for all time.
    static AnimationCurve Constant(float value);

    /// A key at the time of existing ones goes after them, which makes a jump. Keys with a
    /// non-finite time or value are dropped with a log line.
    void AddKey(Keyframe key);
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    /// Time of the last key; 0 without keys.
    float duration() const { return keys_.empty() ? 0 : keys_.back().time; }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
