#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "engine/animation/AnimationClip.h"

namespace content::character {

using Keys = std::initializer_list<std::pair<float, float>>;

/// The torso's resting height in the rig, which position keys repeat.
inline constexpr float kTorsoY = 0.85f;

/// Short-hand for keying the figure: eased turns and moves, held flags, events.
class ClipKit {
public:
    ClipKit(std::string name, float length, bool loop);

    /// Degrees about the view axis; positive turns counter-clockwise.
    ClipKit& Turn(const char* path, Keys keys);
    /// Degrees about the vertical axis, for turning round.
    ClipKit& TurnY(const char* path, Keys keys);
    ClipKit& MoveX(const char* path, Keys keys);
    ClipKit& MoveY(const char* path, Keys keys);
    /// Uniform in x and y.
    ClipKit& Scale(const char* path, Keys keys);
    ClipKit& ScaleY(const char* path, Keys keys);
    /// Shown from each key at or above 0.5 until the next.
    ClipKit& Show(const char* path, Keys keys);
    /// Shown for the whole clip.
    ClipKit& Show(const char* path) { return Show(path, {{0, 1}}); }
    /// Hidden for the whole clip.
    ClipKit& Hide(const char* path) { return Show(path, {{0, 0}}); }
    ClipKit& Fade(const char* path, Keys keys);
    ClipKit& Event(float time, const char* operation, float parameter = 0);

    std::shared_ptr<const engine::AnimationClip> Done();

private:
    ClipKit& Curve(const char* path, const char* property, Keys keys,
                   engine::Interpolation interpolation);

    std::shared_ptr<engine::AnimationClip> clip_;
};

}  // namespace content::character
