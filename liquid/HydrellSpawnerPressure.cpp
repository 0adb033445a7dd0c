// The liquid's pressure pass of Hydrell_Spawner: one crowd per particle size and gravity scale,
// gathered from every spawner that takes part, pushed once per physics step.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Service.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "liquid/Hydrell_Spawner.h"
#include "liquid/MetaballParticleClass.h"

namespace liquid {

using namespace engine;

namespace detail {

/// The runtime's spawners in the order they woke: a fixed order keeps the pass reproducible.
struct PressureCrowds {
    std::vector<Ref<Hydrell_Spawner>> spawners;
};

}  // namespace detail

namespace {

float Diameter(const Hydrell_Spawner& s) {
    return 2 * std::abs(s.ColliderSize * s.size);
}

bool SameCrowd(const Hydrell_Spawner& a, const Hydrell_Spawner& b) {
    return std::abs(Diameter(a) - Diameter(b)) <= 1e-4f * Diameter(a) &&
           a.GravityScale == b.GravityScale;
}

bool Takes(const Hydrell_Spawner& s) {
    return s.LiquidPressureEnabled && s.isActiveAndEnabled();
}

}  // namespace

void Hydrell_Spawner::JoinPressureCrowds() {
    auto& list = Service<detail::PressureCrowds>().spawners;
    std::erase_if(list, [](const Ref<Hydrell_Spawner>& r) { return !r; });
    list.push_back(this);
}

void Hydrell_Spawner::GatherPressedInto(Hydrell_Spawner& crowd) {
    for (size_t i = 0; i < WaterDropsObjects.size(); ++i) {
        Slot* slot = SlotAt(i);
        if (slot == nullptr) continue;
        MetaballParticleClass* particle = slot->particle.Get();
        Rigidbody2D* body = slot->body.Get();
        // Frozen lumps are solid: they neither push nor yield.
        if (particle == nullptr || !particle->Active() || particle->GetFreeze()) continue;
        if (body == nullptr || !body->HasBody() || body->bodyType() != RigidbodyType2D::Dynamic)
            continue;
        crowd._pressed.push_back(body);
        crowd._pressedPositions.push_back(body->position());
        crowd._pressedVelocities.push_back(body->velocity());
    }
}

// Between steps, never inside Box2D's: the step then carries the pushed particles against the
// walls and each other as usual, so pressure cannot move a particle through a collider.
void Hydrell_Spawner::ApplyPressure(float dt) {
    if (!LiquidPressureEnabled) return;
    detail::PressureCrowds* crowds = FindService<detail::PressureCrowds>();
    if (crowds == nullptr) return;
    // The crowd's first taking spawner does the work for all of it; the others have nothing to do.
    std::vector<Hydrell_Spawner*> members;
    for (const Ref<Hydrell_Spawner>& ref : crowds->spawners) {
        Hydrell_Spawner* s = ref.Get();
        if (s == nullptr || !Takes(*s) || !SameCrowd(*s, *this)) continue;
        if (members.empty() && s != this) return;
        members.push_back(s);
    }
    if (members.empty()) return;

    _pressed.clear();
    _pressedPositions.clear();
    _pressedVelocities.clear();
    for (Hydrell_Spawner* s : members) s->GatherPressedInto(*this);
    if (_pressed.size() < 2) {
        _pressed.clear();
        return;
    }
    _pressure.settings = Pressure;
    const Vector2 gravity = PhysicsWorld::Get().gravity() * GravityScale;
    _pressure.Relax(_pressedPositions, _pressedVelocities, Diameter(*this), gravity, dt);
    // A sleeping body is part of a pool at rest: it still pushes its neighbours, but waking it
    // for a push its contacts cancel would keep every settled pool awake.
    for (size_t i = 0; i < _pressed.size(); ++i) {
        if (!_pressed[i]->IsSleeping()) _pressed[i]->SetVelocity(_pressedVelocities[i]);
    }
    _pressed.clear();  // the buffers are reused; the bodies are not kept past this step
}

}  // namespace liquid
