#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/BaseComponent.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/render/Material.h"
#include "engine/routine/Routine.h"
#include "liquid/HydrellEvents.h"
#include "liquid/HydrellTypes.h"
#include "liquid/LiquidPressure.h"

namespace engine {
class CircleCollider2D;
class Collider2D;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
class TrailRenderer;
}  // namespace engine

namespace liquid {

class MetaballParticleClass;

/// One source of liquid: owns a pool of particle objects, pours them one per delay (or in a
/// burst), recycles the dead ones, pushes its style to the fluid renderer and can watch whether
/// target shapes have been filled.
class Hydrell_Spawner : public core::BaseComponent {
public:
    // Configuration (scene-authored; these are the construction defaults).
    EmissionType HydrellEmissionType = EmissionType::ParticleSystem;
    FillerColliderType HydrellFillerType = FillerColliderType::Box;
    bool FillerColliderMasked = false;
    engine::Ref<engine::GameObject> DropObject;
    int DropCount = 100;
    bool Loop = true;
    /// 0 means a burst.
    float DelayBetweenParticles = 0.05f;
    engine::Vector2 initSpeed{1, -1.8f};
    float Speed = 20;
    /// 0 or less: unlimited when pouring.
    float LifeTime = 5;
    float size = 0.45f;
    bool ScaleDown = false;
    std::string ParticlesTag = "Metaball_liquid";
    bool SimulateOnAwake = true;
    bool DynamicChanges = true;
    EnumTypes HydrellType = EnumTypes::Regular;
    std::shared_ptr<engine::Material> WaterMaterial;
    engine::Color FillColor{0, 0.4392157f, 1, 1};
    engine::Color StrokeColor{0.015686275f, 0.6117647f, 1, 1};
    float AlphaCutOff = 0.2f;
    float AlphaStroke = 0.2f;
    engine::Color TintColor{0, 0.4392157f, 1, 1};
    float Intensity = 0.5f;
    float LensMag = 1.2f;
    float Distortion = 3;
    float DistortionSpeed = 4;
    float GlossOffset = 1;
    int Sorting = 0;
    bool Blending = false;
    bool GlowEffect = false;
    engine::Color GlowColor{1, 1, 1, 0.4f};
    float GlowSize = 1.5f;
    int GlowSortingOrder = -1;
    float TrailStartSize = 0.4f;
    float TrailEndSize = 0.4f;
    float TrailDelay = 0.1f;
    engine::PhysicsMaterial2DRef PhysicMat;
    float ColliderSize = 0.95f;
    bool AutoMass = true;
    float Mass = 1;
    float LinearDrag = 0;
    float AngularDrag = 0;
    float GravityScale = 1;
    bool FreezeRotation = false;
    engine::Vector2 SpeedLimiterX{-300, 300};
    engine::Vector2 SpeedLimiterY{-300, 300};
    /// Sideways spread of poured particles at the spout, in world units: far too small to see,
    /// enough that drops never land exactly on one another and stack into a column.
    float SpoutJitter = 0.0005f;
    /// Pressure between live particles before every physics step, so the liquid levels like a
    /// fluid instead of heaping like sand. Spawners whose particles have the same size and
    /// gravity scale push on each other's particles too: liquids poured into one glass level as
    /// one. Pressure of the first such spawner applies to all of them.
    bool LiquidPressureEnabled = true;
    PressureSettings Pressure;
    std::vector<engine::Ref<engine::Collider2D>> ShapeFillColliders;
    int ShapeFillColliderCount = 3;
    float ShapeFillAccuracy = 1;
    HydrellEvents OnValidateShapeFill;
    HydrellEvents OnParticleCollisionList;
    HydrellEvents OnSpawnerAboutStart;
    HydrellEvents OnSpawnerAboutEnd;
    HydrellEvents OnSpawnerEmitingParticle;

    // Run-time state.
    engine::Ref<Hydrell_Spawner> instance;
    std::vector<engine::Ref<engine::GameObject>> WaterDropsObjects;
    int AllBallsCount = 0;
    int DefaultCount = 0;
    int usableDropsCount = 0;
    bool IsSpawning = false;
    /// Live particles of the current pour; in filler mode, the particles placed by the fill.
    int DropsUsed = 0;
    int TheIdentifier = 0;
    int HashID = -1;

    static constexpr const char* _parentNameID = "HydrellParticlesID_";

    void Spawn();
    void Spawn(int count);
    void Spawn(int count, engine::Vector3 pos);
    void Spawn(int count, engine::Vector3 pos, engine::Vector2 InitVelocity, float delay);
    void SpawnAll();
    void SpawnAllParticles(engine::Vector3 pos, engine::Vector2 initialSpeed, int count,
                           float delay);
    void StopSpawning();
    void Restore();
    void RunSpawner();
    void StopSpawner();
    void SetupParticles(bool spawnAfterCreated);
    void SetupAndThenSpawn() { SetupParticles(true); }
    bool HadWaterOnScene() const;
    std::shared_ptr<engine::Material> GetCurrentMaterial() const { return WaterMaterial; }
    void SetWaterParams(engine::Color fill, engine::Color fresnel, float alphaCutoff,
                        float multiplier);
    void RestoreCheckingFillShape();

    void InvokeOnShapeFill(engine::GameObject* obj, engine::GameObject* results);
    void InvokeOnParticleCollision(engine::GameObject* obj, engine::GameObject* other);
    void InvokeOnSpawnerStart(engine::GameObject* obj);
    void InvokeOnSpawnerEnd(engine::GameObject* obj);
    void InvokeOnSpawnerEmittinEachParticle(engine::GameObject* obj, engine::GameObject* obj2);

    /// Holder of the pool objects; null before the first build.
    engine::GameObject* ParticlesParent() const { return _parent.Get(); }
    bool IsCheckingFillShape() const { return _checkOnFillRunning; }
    bool FillShapeComplete() const { return _checkOnFillComplete; }
    /// Particles emitted in the current run of DropCount.
    int SpawnedDrops() const { return _spawnedDrops; }
    /// The particle in pool slot i, or null.
    MetaballParticleClass* ParticleAt(int slot);
    /// Activates pool slot `index` at `at`, at rest, with this spawner's size, colour and body
    /// settings, as a fill places it; false when the slot holds no particle.
    bool PlaceFilled(int index, engine::Vector3 at);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// A pool slot's components, looked up once per object.
    struct Slot {
        engine::Ref<engine::GameObject> object;
        engine::Ref<MetaballParticleClass> particle;
        engine::Ref<engine::Rigidbody2D> body;
        engine::Ref<engine::CircleCollider2D> collider;
        engine::Ref<engine::SpriteRenderer> sprite;
        engine::Ref<engine::TrailRenderer> trail;
        /// The collider's own callback layers, restored whenever the particle must hear contacts.
        uint32_t callbackLayers = 0xFFFFFFFFu;
        /// Only parts that ignore contacts, so the particle alone decides whether they are heard.
        bool quietParts = false;
        bool muted = false;
    };

    Slot* SlotAt(size_t index);
    void ApplyTrail(Slot& slot) const;
    void ApplyBodySettings(Slot& slot) const;
    /// Size, colour, trail, speed limits and body settings of an emitted particle.
    void ApplyEmissionSettings(Slot& slot);
    void PrepareParticle(Slot& slot, engine::GameObject& object);
    void EmitPoured(Slot& slot);
    void ApplyContactReports(Slot& slot);
    bool PoolMissing();
    void JoinPressureCrowds();
    void ApplyPressure(float dt);
    /// Appends this spawner's live, unfrozen particles to `crowd`'s pressure buffers.
    void GatherPressedInto(Hydrell_Spawner& crowd);

    engine::Routine PourRoutine(int generation);
    engine::Routine StartupRoutine();
    engine::Routine UpdateQuietParticleProperties();
    engine::Routine CheckShapeFill();
    engine::Routine RestoreCheckingFillShapeRoutine();

    engine::Ref<engine::GameObject> _parent;
    std::vector<Slot> _slots;
    bool _breakLoop = false;
    /// Each pour routine emits only while it is the latest one.
    int _pourGeneration = 0;
    engine::Rng _jitter{0x5eed};
    LiquidPressure _pressure;
    std::vector<engine::Rigidbody2D*> _pressed;
    std::vector<engine::Vector2> _pressedPositions;
    std::vector<engine::Vector2> _pressedVelocities;
    int _spawnedDrops = 0;
    /// Whether OnParticleCollisionList had listeners when the particles were last told.
    bool _particleContactsHeard = false;
    bool _canInvokeAttheEnd = true;
    bool _started = false;
    /// The start-up routine has chosen between pouring and keeping idle particles in step.
    bool _startupDone = false;
    bool _keepsIdleParticles = false;
    bool _checkOnFillRunning = false;
    bool _breakCheckOnFill = false;
    bool _checkOnFillComplete = false;

    engine::Color _lastFillColor;
    engine::Color _lastStrokeColor;
    engine::Color _lastFresnelColor;
    float _lastAlphaCutOff = 0;
    float _lastAlphaStroke = 0;
    engine::Color _lastTintColor;
    float _lastIntensity = 0;
    float _lastLensMag = 0;
    float _lastDistortion = 0;
    float _lastDistortionSpeed = 0;
    float _lastGlossOffset = 0;
    int _lastTypeID = -1;
    int _lastSorting = 0;
    bool _forceToRefresh = true;
};

}  // namespace liquid
