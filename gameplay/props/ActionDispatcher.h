#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class GameObject;
class ParticleSystem;
class Text;
}  // namespace engine

namespace gameplay {

/// Counts the targets a liquid has filled: a score on a world text, a sound and confetti.
class ActionDispatcher : public engine::Component {
public:
    engine::Ref<engine::Text> TextScore;
    engine::Ref<engine::AudioSource> audio;
    engine::Ref<engine::ParticleSystem> confetti;
    int score = 0;

    ActionDispatcher() { SkipFrameCallbacks(); }
    /// A spawner's shape-fill listener: g1 the spawner's object, g2 the filled target.
    void Scored(engine::GameObject* g1, engine::GameObject* g2);
};

}  // namespace gameplay
