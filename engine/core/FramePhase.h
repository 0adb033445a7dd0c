#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace engine {

/// The phases of one frame, in the order `Runtime::frame` runs them.
enum class FramePhase {
    Input,
    InterfacePointer,
    Physics,
    Update,
    Animation,
    Audio,
    LateUpdate,
    Render,
    Overlay,
    EndOfFrame,
    SceneSwitch,
};

inline constexpr size_t kFramePhaseCount = 11;

/// Lower-case display name: "input", "interface pointer", ...
inline std::string_view FramePhaseName(FramePhase phase) {
    constexpr std::array<std::string_view, kFramePhaseCount> names = {
        "input",       "interface pointer", "physics", "update",  "animation",
        "audio",       "late update",       "render",  "overlay", "end of frame",
        "scene switch"};
    auto i = static_cast<size_t>(phase);
    return i < names.size() ? names[i] : std::string_view("?");
}

}  // namespace engine
