#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/physics/detail/Unshared.h"

namespace engine {
class CircleCollider2D;
class Collider2D;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
class TrailRenderer;
class Transform;
}  // namespace engine

namespace liquid {

class Hydrell_Spawner;
namespace detail {
struct ParentPose;
}

/// One liquid particle: pooled or live, ages and returns to the pool, clamps its velocity,
/// shrinks, mixes colours with touching particles and reports itself to the fluid renderer.
class MetaballParticleClass : public engine::Component {
public:
    static constexpr const char* kLiquidTag = "Metaball_liquid";

    engine::Ref<engine::GameObject> MObject;
    /// Seconds; negative means unlimited.
    float LifeTime = -1;
    engine::Ref<Hydrell_Spawner> SpawnerParent;
    /// x = minimum, y = maximum.
    engine::Vector2 Velocity_Limiter_X{-300, 300};
    engine::Vector2 Velocity_Limiter_Y{-300, 300};
    bool ScaleDown = false;
    float endSize = 0;
    bool BlendingColor = false;
    engine::Ref<engine::SpriteRenderer> glowSP;
    /// Seconds alive since activation, and the game time of the activation.
    float delta = 0;
    float wakeUpTime = 0;
    std::vector<engine::Ref<engine::Collider2D>> Contacts;
    bool ScaleDownIsPerforming = false;
    int breathFrames = 6;
    int framesCount = 0;
    /// The picture is drawn out behind a moving particle over the way it came in this many
    /// seconds, so consecutive drops of a pour overlap into one stream. 0 turns it off.
    float streakSeconds = 0.08f;
    /// World units; a longer streak would smear a splash across the glass.
    float maxStreak = 2.5f;
    /// Slower than `calmSpeed` collider diameters a second, the picture is drawn this many times
    /// its size; from twice that speed on, at its own size. Resting liquid then merges into one
    /// body, without bumps a particle wide on its surface or holes inside, while a pour keeps
    /// the width of one drop. 1 turns it off.
    float calmPictureScale = 1.43f;
    float calmSpeed = 3;

    bool Active() const { return _active; }
    void SetActive(bool value);
    void SetColor(engine::Color color);
    engine::Color GetColor() const;
    void SetFreeze(bool value);
    bool GetFreeze() const { return _isFreeze; }
    void SetHighDensity(bool value);
    void removeGlow();

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    friend class Hydrell_Spawner;

    void FindParts();
    void ScaleDownPerform();
    void VelocityLimiter(engine::Rigidbody2D& body, engine::Vector2 velocity);
    void Blend();
    void Streak(engine::SpriteRenderer& sprite, engine::Vector2 velocity);
    void Swell(engine::SpriteRenderer& sprite, engine::Vector2 velocity);
    void ReportBounds(const engine::SpriteRenderer& sprite);

    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::CircleCollider2D> cc;
    engine::Ref<engine::TrailRenderer> tr;
    engine::Ref<engine::SpriteRenderer> sr;
    // The runtime's cache of the pool holder's matrix, looked up once (the lookup locks); a copy
    // looks it up again.
    engine::detail::Unshared<detail::ParentPose*> _parentPose;
    // The object's own transform, kept to skip the component list on every frame.
    engine::detail::Unshared<engine::Transform*> _transform;
    bool _active = false;
    bool _isFreeze = false;
};

}  // namespace liquid
