/*
 * Resolves a controller's clip tracks to the component channels they write. Build walks every
 * layer, state and track, finds the target object by path and stores the indices of its channels.
 * Tracks that write the same float share one channel, which is where the animator mixes its
 * layers. Track then answers lookups by layer, state and track number.
 */
#include "engine/animation/detail/AnimatorBinding.h"

#include <string>

#include "engine/animation/AnimationBindings.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine::detail {

namespace {

// An empty path means the animator's own object.
GameObject* FindPath(GameObject& root, const std::string& path) {
    if (path.empty()) return &root;
    Transform* t = root.transform().Find(path);
    return t != nullptr ? &t->gameObject() : nullptr;
}

}  // namespace

void AnimatorBinding::Clear() {
    channels_.clear();
    tracks_.clear();
    built_ = false;
}

// Returns the existing entry for the same component, property name and channel number, or appends
// one. Without this, two layers on one property would each write their own value and never blend.
// Entries are only appended, so indices hold until Clear.
int AnimatorBinding::ChannelIndex(const PropertyChannel& channel) {
    for (size_t i = 0; i < channels_.size(); ++i) {
        const PropertyChannel& c = channels_[i].channel;
        if (c.component() == channel.component() && c.channel() == channel.channel() &&
            c.access().name == channel.access().name) {
            return static_cast<int>(i);
        }
    }
    channels_.push_back({channel});
    return static_cast<int>(channels_.size()) - 1;
}

void AnimatorBinding::Build(GameObject& root, const AnimatorController& controller,
                            const AnimationBindings& bindings) {
    Clear();
    MaterialInstances instances;
    const auto& layers = controller.layers();
    tracks_.resize(layers.size());
    for (size_t l = 0; l < layers.size(); ++l) {
        const auto& states = layers[l].states;
        // Sized for every state, so one without a clip keeps an empty list at its own index.
        tracks_[l].resize(states.size());
        for (size_t s = 0; s < states.size(); ++s) {
            const AnimationClip* clip = states[s].clip.get();
            if (clip == nullptr) continue;
            for (const AnimationTrack& track : clip->tracks()) {
                std::vector<int> indices;
                GameObject* target = FindPath(root, track.path);
                if (target == nullptr) {
                    Log::Warning("Animator on '" + root.name + "': clip '" + clip->name +
                                 "' animates '" + track.path + "', which is not below it");
                } else {
                    for (const PropertyChannel& c :
                         bindings.Resolve(*target, track.property, instances)) {
                        indices.push_back(ChannelIndex(c));
                    }
                    if (indices.empty()) {
                        Log::Warning("Animator on '" + root.name + "': clip '" + clip->name +
                                     "' animates '" + track.property + "' of '" + target->name +
                                     "', which none of its components has");
                    }
                }
                // Pushed even when nothing was resolved, because a list's position must equal the
                // track's position in the clip.
                tracks_[l][s].push_back(std::move(indices));
            }
        }
    }
    // Set even if no track was resolved, so Animator::Advance does not build again and repeat the
    // warnings each frame.
    built_ = true;
}

const std::vector<int>& AnimatorBinding::Track(int layer, int state, int track) const {
    static const std::vector<int> none;
    // A negative index turns into a huge unsigned number, so the range test below catches it too
    // and the shared empty list is returned.
    auto l = static_cast<size_t>(layer);
    auto s = static_cast<size_t>(state);
    auto t = static_cast<size_t>(track);
    if (l >= tracks_.size() || s >= tracks_[l].size() || t >= tracks_[l][s].size()) return none;
    return tracks_[l][s][t];
}

}  // namespace engine::detail
