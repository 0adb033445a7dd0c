/*
 * Builds a small pouring scene: an open container made of box colliders, and a spawner set up with
 * the shared particle template. The two functions do not depend on each other.
 */
#include "liquid/PourScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "liquid/Hydrell_Spawner.h"
#include "liquid/ParticleTemplate.h"

namespace liquid {

using namespace engine;

void BuildContainer(Vector2 inner, float t) {
    auto box = [](const char* name, Vector2 centre, Vector2 size) {
        GameObject& o = GameObject::Create(name);
        o.transform().SetPosition({centre.x, centre.y, 0});
        o.AddComponent<BoxCollider2D>()->SetSize(size);
    };
    float halfWidth = inner.x * 0.5f;
    // The floor also runs under both walls, closing the corners. For an inner size of 4 by 6 and t
    // = 0.5 it is 5 wide, and the walls are centred at x = -2.25 and 2.25, leaving their inner
    // faces at -2 and 2.
    box("GlassFloor", {0, -t * 0.5f}, {inner.x + 2 * t, t});
    box("GlassLeft", {-halfWidth - t * 0.5f, inner.y * 0.5f}, {t, inner.y});
    box("GlassRight", {halfWidth + t * 0.5f, inner.y * 0.5f}, {t, inner.y});
}

Hydrell_Spawner& BuildPourSpawner(int dropCount, Vector2 at, float delay, float speed) {
    GameObject& o = GameObject::Create("Valve");
    o.transform().SetPosition({at.x, at.y, 0});
    auto& s = *o.AddComponent<Hydrell_Spawner>();
    s.DropObject = &ParticleTemplate();
    s.DropCount = dropCount;
    s.Loop = false;
    s.LifeTime = 0;
    s.DelayBetweenParticles = delay;
    s.Speed = speed;
    s.SimulateOnAwake = false;
    return s;
}

}  // namespace liquid
