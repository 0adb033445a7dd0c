#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/AnimationEvent.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

/// One curve of a clip: what it drives is `property` of the object at `path` below the animated
/// object ("" is the animated object itself, "Body/Head" a grandchild). Property names are those
/// of `AnimationBindings`: "localPosition.x", "localScale" (every channel), "opacity", "active",
/// "material._Glow", "material._Color.r", ...
struct AnimationTrack {
    std::string path;
    std::string property;
    AnimationCurve curve;
};

struct VectorKey {
    float time = 0;
    Vector3 value;
};

struct ColorKey {
    float time = 0;
    Color value;
};

/// Curves and events over a length of time, built in code. Clips are shared by the controllers
/// and animators that use them: build one, then hand it out as a shared pointer to const.
class AnimationClip {
public:
    explicit AnimationClip(std::string clipName = {}, float length = 0, bool looping = false);

    std::string name;
    bool loop = false;

    /// The length set or, when none was, the time of the last key or event.
    float length() const;
    /// Negative or non-finite lengths are logged and read as unset.
    void SetLength(float seconds);

    /// Replaces the curve of the same path and property, if any.
    void SetCurve(std::string path, std::string property, AnimationCurve curve);
    /// One curve per channel ("property.x", ".y", ".z"), all with the same interpolation.
    void SetVectorKeys(const std::string& path, const std::string& property,
                       const std::vector<VectorKey>& keys,
                       Interpolation interpolation = Interpolation::Linear);
    /// One curve per channel ("property.r", ".g", ".b", ".a").
    void SetColorKeys(const std::string& path, const std::string& property,
                      const std::vector<ColorKey>& keys,
                      Interpolation interpolation = Interpolation::Linear);
    const std::vector<AnimationTrack>& tracks() const { return tracks_; }

    /// Events outside the clip's length are moved to its nearest end, with a log line.
    void AddEvent(AnimationEvent event);
    void AddEvent(float time, std::string function);
    /// In time order.
    const std::vector<AnimationEvent>& events() const { return events_; }

private:
    float length_ = 0;
    std::vector<AnimationTrack> tracks_;
    std::vector<AnimationEvent> events_;
};

}  // namespace engine
