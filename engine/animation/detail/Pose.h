#pragma once

#include <vector>

namespace engine::detail {

/// What one layer says about one channel: its value, and how much of it shows over the layers
/// below (or, on the base layer, over the channel's rest value).
struct PoseSample {
    int channel = 0;
    float value = 0;
    float weight = 1;
};
using Pose = std::vector<PoseSample>;

/// Sorts by channel; of samples of one channel the last one stays.
void Normalize(Pose& pose);
/// `from` faded into `to` by t in 0..1, both normalized. A channel that only one side has fades
/// its weight in or out, so it comes from, or goes back to, whatever is below.
Pose Blend(const Pose& from, const Pose& to, float t);

}  // namespace engine::detail
