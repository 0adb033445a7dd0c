#pragma once

#include <vector>

#include "engine/animation/PropertyChannel.h"

namespace engine {
class AnimationBindings;
class AnimatorController;
class GameObject;
}  // namespace engine

namespace engine::detail {

/// A channel one animator writes, with the value it had before the animator took it over.
struct BoundChannel {
    PropertyChannel channel;
    float rest = 0;
    bool animated = false;
};

/// Every track of every state of a controller resolved against one hierarchy, each to the
/// channels it drives. Channels are shared between tracks that drive the same float.
class AnimatorBinding {
public:
    /// Logs one line for each track that names no object or no property there.
    void Build(GameObject& root, const AnimatorController& controller,
               const AnimationBindings& bindings);
    void Clear();
    bool built() const { return built_; }

    /// Channel indices of a state's track.
    const std::vector<int>& Track(int layer, int state, int track) const;
    std::vector<BoundChannel>& channels() { return channels_; }

private:
    int ChannelIndex(const PropertyChannel& channel);

    std::vector<BoundChannel> channels_;
    std::vector<std::vector<std::vector<std::vector<int>>>> tracks_;  // [layer][state][track]
    bool built_ = false;
};

}  // namespace engine::detail
