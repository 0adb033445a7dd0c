/*
 * Works out which animation events a clip's time passes in one step. A clip that does not loop is
 * tested once on clamped times; a looping one has its events unrolled over the passes in the
 * range, then sorted into the order they are reached.
 */
#include "engine/animation/detail/ClipEvents.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationClip.h"

namespace engine::detail {

namespace {

bool After(double t, double from, bool includeFrom) {
    return includeFrom ? t >= from : t > from;
}

}  // namespace

void CollectEvents(const AnimationClip& clip, bool loop, double from, double to, bool includeFrom,
                   std::vector<AnimationEvent>& out) {
    const auto& events = clip.events();
    if (events.empty() || to < from) return;
    double length = clip.length();
    if (!loop || length <= 0) {
        // Once time has run past the end, both bounds clamp to the length, so a later step fires
        // nothing again.
        double a = std::clamp(from, 0.0, std::max(length, 0.0));
        double b = std::clamp(to, 0.0, std::max(length, 0.0));
        for (const AnimationEvent& e : events) {
            if (After(e.time, a, includeFrom) && e.time <= b) out.push_back(e);
        }
        return;
    }
    struct Passed {
        double at;
        size_t index;
    };
    std::vector<Passed> passed;
    for (size_t i = 0; i < events.size(); ++i) {
        double te = std::min<double>(events[i].time, length);
        // The first pass k with te + k * length after `from`, then every pass up to `to`.
        auto k = static_cast<long long>(std::max(0.0, std::floor((from - te) / length)));
        while (!After(te + static_cast<double>(k) * length, from, includeFrom)) ++k;
        // With length 2, an event at 0.5 and a step from 1.5 to 4.6, k starts at 0, moves to 1
        // because 0.5 is not after 1.5, and 2.5 and 4.5 are collected.
        for (int n = 0; n < kMaxEventPasses; ++n, ++k) {
            double at = te + static_cast<double>(k) * length;
            if (at > to) break;
            passed.push_back({at, i});
        }
    }
    // Passes were gathered event by event, so they need sorting by time; stability keeps clip
    // order for equal times.
    std::stable_sort(passed.begin(), passed.end(),
                     [](const Passed& a, const Passed& b) { return a.at < b.at; });
    for (const Passed& p : passed) out.push_back(events[p.index]);
}

}  // namespace engine::detail
