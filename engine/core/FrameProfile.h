#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>

#include "engine/core/FramePhase.h"

namespace engine {

/// Seconds of real (wall) time spent in each phase of one frame, like a physics step profile.
struct FrameProfile {
    std::array<double, kFramePhaseCount> seconds{};
    double total = 0;

    double& operator[](FramePhase phase) { return seconds[static_cast<size_t>(phase)]; }
    double operator[](FramePhase phase) const { return seconds[static_cast<size_t>(phase)]; }
};

/// The last frame's profile and the sums over every frame since the runtime started.
class FrameProfiler {
public:
    void Add(const FrameProfile& frame);
    const FrameProfile& last() const { return last_; }
    const FrameProfile& totals() const { return totals_; }
    const FrameProfile& peaks() const { return peaks_; }
    int64_t frames() const { return frames_; }
    /// A table of every phase: mean and peak milliseconds per frame, share of the frame.
    void Print(std::ostream& out) const;

private:
    FrameProfile last_;
    FrameProfile totals_;
    FrameProfile peaks_;
    int64_t frames_ = 0;
};

}  // namespace engine
