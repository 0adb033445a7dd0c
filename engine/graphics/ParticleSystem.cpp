/*
 * Emits particles and moves them through time. Update passes the frame time to Simulate, which
 * ages, moves and expires particles, then turns the emission rate into a whole count for Emit.
 * Play and Stop only switch this emission: existing particles live on unless cleared.
 */
#include "engine/graphics/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
}

void ParticleSystem::Play() {
    // Calling Play while already playing does not restart the duration.
    if (!playing_) {
        playTime_ = 0;
        emitDebt_ = 0;
    }
    playing_ = true;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // At the limit a particle is dropped, not postponed.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    const Transform& t = transform();
    Vector3 localPos{};
    Vector3 localDir{0, 1, 0};
    switch (shape.type) {
        case ParticleShapeType::Point:
            break;
        case ParticleShapeType::Cone: {
            // Tilts the direction within the local xy plane, up to the angle in degrees on either
            // side of +y.
            float spread = rng_.Range(-shape.angle, shape.angle) * Mathf::Deg2Rad;
            localDir = {std::sin(spread), std::cos(spread), 0};
            localPos = {rng_.Range(-shape.radius, shape.radius), 0, 0};
            break;
        }
        case ParticleShapeType::Box:
            localPos = {rng_.Range(-0.5f, 0.5f) * shape.boxSize.x,
                        rng_.Range(-0.5f, 0.5f) * shape.boxSize.y,
                        rng_.Range(-0.5f, 0.5f) * shape.boxSize.z};
            break;
    }
    Particle p;
    p.position = t.TransformPoint(localPos);
    p.velocity = t.TransformDirection(localDir) * startSpeed;
    p.color = startColor;
    p.size = startSize;
    p.lifetime = std::max(startLifetime, 1e-4f);
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Age and move first, so particles emitted this step start at the emitter.
    const Vector3 fall{0, -kGravity * gravityModifier * dt, 0};
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += fall;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_) return;
    playTime_ += dt;
    // With duration 1 and a step of 0.1 that ends at 1.05, only 0.05 seconds still emit.
    if (!looping && playTime_ > duration) {
        // Only the part of this step inside the duration still emits.
        emitDebt_ += rateOverTime * std::max(0.0f, dt - (playTime_ - duration));
        playing_ = false;
    } else {
        emitDebt_ += rateOverTime * dt;
    }
    // The fraction carries over: a rate of 10 with steps of 0.25 adds 2.5, emitting 2 and then 3.
    int count = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(count);
    Emit(count);
}

void ParticleSystem::Start() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

}  // namespace engine
