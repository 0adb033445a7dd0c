#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class CircleCollider2D;
class Collider2D;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
class TrailRenderer;
}  // namespace engine

namespace liquid {

class Hydrell_Spawner;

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
    void VelocityLimiter();
    void Blend();
    void Streak();

    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::CircleCollider2D> cc;
    engine::Ref<engine::TrailRenderer> tr;
    engine::Ref<engine::SpriteRenderer> sr;
    bool _active = false;
    bool _isFreeze = false;
};

}  // namespace liquid
