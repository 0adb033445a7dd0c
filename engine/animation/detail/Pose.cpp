/*
 * Sorts poses by channel and fades one into another. Blend walks both poses in step like a merge,
 * so it relies on the order and the unique channels that Normalize produces.
 */
#include "engine/animation/detail/Pose.h"

#include <algorithm>

namespace engine::detail {

void Normalize(Pose& pose) {
    std::stable_sort(pose.begin(), pose.end(), [](const PoseSample& a, const PoseSample& b) {
        return a.channel < b.channel;
    });
    // Keep the last of each run of equal channels.
    auto out = pose.begin();
    for (auto it = pose.begin(); it != pose.end(); ++it) {
        auto next = it + 1;
        // The stable sort kept insertion order within a channel, so the last of a run is the
        // newest sample.
        if (next != pose.end() && next->channel == it->channel) continue;
        *out++ = *it;
    }
    pose.erase(out, pose.end());
}

Pose Blend(const Pose& from, const Pose& to, float t) {
    Pose out;
    out.reserve(std::max(from.size(), to.size()));
    auto a = from.begin();
    auto b = to.begin();
    while (a != from.end() || b != to.end()) {
        bool takeA = a != from.end() && (b == to.end() || a->channel <= b->channel);
        bool takeB = b != to.end() && (a == from.end() || b->channel <= a->channel);
        // Values 10 and 20, both at weight 1, with t 0.25 give 0.75 and 0.25, so 12.5 at weight 1.
        // A channel only in `from` keeps its value at weight 0.75.
        float wa = takeA ? a->weight * (1 - t) : 0;
        float wb = takeB ? b->weight * t : 0;
        float total = wa + wb;
        PoseSample s;
        s.channel = takeA ? a->channel : b->channel;
        s.weight = total;
        if (total > 0) {
            s.value = ((takeA ? wa * a->value : 0) + (takeB ? wb * b->value : 0)) / total;
        } else {
            // Avoids dividing by zero, as for a channel only in `from` at t 1; the sample stays in
            // the result with weight 0.
            s.value = takeB ? b->value : a->value;
        }
        out.push_back(s);
        if (takeA) ++a;
        if (takeB) ++b;
    }
    return out;
}

}  // namespace engine::detail
