#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/InputEvent.h"

namespace engine {

/// Everything a session needs to run again the same way: how it started and every input event
/// with the number of the frame that latched it. Stored as JSON lines: a header line, one line
/// per event or frame-step change, and an end line with the number of frames that ran.
struct InputRecording {
    static constexpr int kVersion = 1;

    struct Event {
        int64_t frame = 0;
        InputEvent event;
    };
    /// From `frame` on, frames advance the clocks by `seconds`.
    struct Step {
        int64_t frame = 0;
        double seconds = 0;
    };

    uint32_t seed = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    /// The wall clock at the first frame.
    int64_t utcMilliseconds = 0;
    int zoneOffsetSeconds = 0;
    std::string zoneName = "UTC";
    /// What the program adds about the start (its options, the stored values it read).
    nlohmann::json start = nlohmann::json::object();
    std::vector<Event> events;
    std::vector<Step> steps;
    int64_t frames = 0;

    /// The frame time of `frame`: the last step change at or before it; 0 before the first.
    double StepAt(int64_t frame) const;

    std::string ToText() const;
    /// Empty on success, else one line saying what went wrong.
    std::string Save(const std::filesystem::path& file) const;

    struct Loaded;
    static Loaded FromText(const std::string& text, const std::string& name = "recording");
    static Loaded Load(const std::filesystem::path& file);
};

struct InputRecording::Loaded {
    std::optional<InputRecording> recording;
    /// One line naming the file, the line and what is wrong with it; empty when loaded.
    std::string error;
};

}  // namespace engine
