#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

namespace engine {

enum class ParticleShapeType { Point, Cone, Box };

/// Where particles start and which way they fly. Directions are around the transform's up axis
/// (+y), the "out of the nozzle" direction of a 2D scene.
struct ParticleShape {
    ParticleShapeType type = ParticleShapeType::Cone;
    /// Cone: half-angle of the spread in degrees.
    float angle = 25;
    /// Cone: radius of the disc the particles start on.
    float radius = 0;
    /// Box: size of the box the particles start in; they fly along +y.
    Vector3 boxSize{1, 1, 0};
};

struct Particle {
    Vector3 position;
    Vector3 velocity;
    Color color;
    float size = 1;
    float age = 0;
    float lifetime = 1;
};

/// CPU particles in world space: emitted at a rate while playing, moved by their speed and gravity,
/// removed when their life is over, drawn as camera-facing soft quads.
class ParticleSystem : public Component {
public:
    bool playOnAwake = true;
    bool looping = true;
    /// Seconds of emission of one non-looping play.
    float duration = 5;
    /// High dynamic range allowed: components above 1 brighten additive particles.
    Color startColor = Color::white();
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    /// Times the standard gravity of 9.81 units/s², downwards in world space.
    float gravityModifier = 0;
    /// Particles per second.
    float rateOverTime = 10;
    int maxParticles = 1000;
    ParticleShape shape;
    /// Alpha goes linearly to 0 over each particle's life.
    bool fadeOut = false;
    /// Null draws a soft circle.
    std::shared_ptr<Texture> texture;
    BlendMode blendMode = BlendMode::Alpha;
    int sortingOrder = 0;

    void Play();
    /// Stops emitting; particles in flight live on unless `clear`.
    void Stop(bool clear = false);
    void Clear();
    /// Emits at once, also when stopped (up to maxParticles).
    void Emit(int count);
    /// Emitting: from Play() until Stop() or the end of a non-looping play's duration.
    bool isPlaying() const { return playing_; }
    /// Particles are alive.
    bool IsAlive() const { return !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    /// Advances the particles by dt seconds; Update calls it with the frame's game time.
    void Simulate(float dt);
    /// For repeatable tests and effects.
    void SetSeed(uint32_t seed) { rng_.InitState(seed); }

protected:
    void Start() override;
    void Update() override;

private:
    void EmitOne();

    std::vector<Particle> particles_;
    Rng rng_{0x5eed};
    bool playing_ = false;
    float emitDebt_ = 0;
    float playTime_ = 0;
};

}  // namespace engine
