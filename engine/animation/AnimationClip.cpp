/*
 * Builds clips from curves and timed events. Vector and colour keys are split into one float curve
 * per channel, and all of them end in SetCurve, which keeps one track for each pair of path and
 * property. Events are kept sorted by time, which length() relies on to find the last one. Set a
 * fixed length before adding events, because AddEvent checks each against the length in force at
 * that moment.
 */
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
    // A set length wins even when keys lie beyond it. With 0, meaning unset, keys up to 1.5 s and
    // an event at 2 s give 2.
    if (length_ > 0) return length_;
    float last = 0;
    for (const AnimationTrack& t : tracks_) last = std::max(last, t.curve.duration());
    if (!events_.empty()) last = std::max(last, events_.back().time);
    return last;
}

void AnimationClip::SetLength(float seconds) {
    // The finite test also catches NaN, which would pass the comparison with 0. Zero itself is
    // accepted without a log line and leaves the length unset.
    if (!std::isfinite(seconds) || seconds < 0) {
        Log::Warning("AnimationClip '" + name + "': length " + std::to_string(seconds) +
                     " is not a duration; the last key decides it");
        seconds = 0;
    }
    length_ = seconds;
}

void AnimationClip::SetCurve(std::string path, std::string property, AnimationCurve curve) {
    for (AnimationTrack& t : tracks_) {
        // The match is on the exact text, so "localScale" and "localScale.x" are separate tracks
        // and setting one does not remove the other.
        if (t.path == path && t.property == property) {
            t.curve = std::move(curve);
            return;
        }
    }
    tracks_.push_back({std::move(path), std::move(property), std::move(curve)});
}

namespace {

// One curve per channel of a keyed vector or colour, named property + suffix.
template <size_t N, class Key, class Channel>
void SetChannelKeys(AnimationClip& clip, const std::string& path, const std::string& property,
                    const std::vector<Key>& keys, Interpolation interpolation,
                    const std::array<const char*, N>& suffixes, Channel channel) {
    std::array<AnimationCurve, N> curves;
    for (const Key& k : keys) {
        for (size_t i = 0; i < N; ++i)
            curves[i].AddKey({k.time, channel(k.value, i), interpolation});
    }
    // Each channel's curve replaces the earlier one of that name, so calling again with no keys
    // leaves empty curves in place.
    for (size_t i = 0; i < N; ++i)
        clip.SetCurve(path, property + suffixes[i], std::move(curves[i]));
}

}  // namespace

void AnimationClip::SetVectorKeys(const std::string& path, const std::string& property,
                                  const std::vector<VectorKey>& keys, Interpolation interpolation) {
    SetChannelKeys<3>(*this, path, property, keys, interpolation, {".x", ".y", ".z"},
                      [](const Vector3& v, size_t i) { return i == 0   ? v.x
                                                              : i == 1 ? v.y
                                                                       : v.z; });
}

void AnimationClip::SetColorKeys(const std::string& path, const std::string& property,
                                 const std::vector<ColorKey>& keys, Interpolation interpolation) {
    SetChannelKeys<4>(*this, path, property, keys, interpolation, {".r", ".g", ".b", ".a"},
                      [](const Color& c, size_t i) {
                          return i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a;
                      });
}

void AnimationClip::AddEvent(AnimationEvent event) {
    float end = length();
    // The upper bound applies only to a set length; otherwise a late event simply extends the
    // clip.
    if (!std::isfinite(event.time) || event.time < 0 || (length_ > 0 && event.time > end)) {
        // With a length of 2, an event at 3 moves to 2 and one at -1 to 0. Infinity and NaN both
        // go to 0.
        float moved = std::isfinite(event.time) && event.time > 0 ? end : 0;
        Log::Warning("AnimationClip '" + name + "': event '" + event.function + "' at " +
                     std::to_string(event.time) + " s is outside the clip; moved to " +
                     std::to_string(moved) + " s");
        event.time = moved;
    }
    // Upper bound places an event after those with the same time, so equal times keep the order in
    // which they were added.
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
