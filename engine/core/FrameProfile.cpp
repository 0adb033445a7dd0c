/*
 * Accumulates per-phase frame times into sums and peaks, and prints them as a table whose means
 * and shares are worked out only at that point.
 */
#include "engine/core/FrameProfile.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace engine {

void FrameProfiler::Add(const FrameProfile& frame) {
    last_ = frame;
    for (size_t i = 0; i < kFramePhaseCount; ++i) {
        totals_.seconds[i] += frame.seconds[i];
        // Each peak is taken separately and may come from a different frame, so the phase peaks
        // need not add up to the whole-frame peak.
        peaks_.seconds[i] = std::max(peaks_.seconds[i], frame.seconds[i]);
    }
    totals_.total += frame.total;
    peaks_.total = std::max(peaks_.total, frame.total);
    ++frames_;
}

void FrameProfiler::Print(std::ostream& out) const {
    char line[128];
    std::snprintf(line, sizeof line, "frame profile over %lld frames\n",
                  static_cast<long long>(frames_));
    out << line;
    std::snprintf(line, sizeof line, "%-18s %10s %10s %7s\n", "phase", "mean ms", "peak ms",
                  "share");
    out << line;
    // Avoids dividing by zero before the first frame.
    double n = frames_ > 0 ? static_cast<double>(frames_) : 1.0;
    auto row = [&](std::string_view name, double total, double peak) {
        // For 0.5 s in a phase out of 2 s over 100 frames, the row shows a mean of 5.000 ms and a
        // share of 25.0%.
        double share = totals_.total > 0 ? 100.0 * total / totals_.total : 0.0;
        std::snprintf(line, sizeof line, "%-18.*s %10.3f %10.3f %6.1f%%\n",
                      static_cast<int>(name.size()), name.data(), 1000.0 * total / n, 1000.0 * peak,
                      share);
        out << line;
    };
    for (size_t i = 0; i < kFramePhaseCount; ++i) {
        row(FramePhaseName(static_cast<FramePhase>(i)), totals_.seconds[i], peaks_.seconds[i]);
    }
    row("whole frame", totals_.total, peaks_.total);
}

}  // namespace engine
