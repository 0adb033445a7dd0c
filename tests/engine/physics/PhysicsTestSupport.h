/*
 * Supplies the bodies and the recording component that the physics tests share. MakeBall gives a
 * circle with a rigid body, which gravity moves, and MakeWall a box without one, which stays where
 * it is put. A ContactProbe added to either turns its callbacks into strings such as "enter:ball",
 * in order of arrival, for a test to compare with an expected list.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

/// Records the physics notifications its object receives.
class ContactProbe : public engine::Component {
public:
    std::vector<std::string> log;
    // Filled by collision enters alone, so its indexes match those of log only while no exit or
    // trigger entry has been logged.
    std::vector<engine::Collision2D> collisions;
    bool destroySelfOnCollision = false;

    void OnCollisionEnter2D(const engine::Collision2D& c) override {
        collisions.push_back(c);
        // A collision may come without an object on the other side; it is then logged as "?".
        log.push_back("enter:" + (c.gameObject() ? c.gameObject()->name : std::string("?")));
        // This must stay the last statement: it destroys the object that owns this probe, so no
        // member may be used after it.
        if (destroySelfOnCollision) engine::DestroyImmediate(gameObject());
    }
    void OnCollisionExit2D(const engine::Collision2D& c) override {
        log.push_back("exit:" + (c.gameObject() ? c.gameObject()->name : std::string("?")));
    }
    void OnTriggerEnter2D(engine::Collider2D& other) override {
        log.push_back("trigger-enter:" + other.gameObject().name);
    }
    void OnTriggerExit2D(engine::Collider2D& other) override {
        log.push_back("trigger-exit:" + other.gameObject().name);
    }
};

inline engine::GameObject& MakeBall(const std::string& name, engine::Vector2 at,
                                    float radius = 0.5f) {
    engine::GameObject& o = engine::GameObject::Create(name);
    o.transform().SetPosition({at.x, at.y, 0});
    o.AddComponent<engine::Rigidbody2D>();
    o.AddComponent<engine::CircleCollider2D>()->SetRadius(radius);
    return o;
}

inline engine::GameObject& MakeWall(const std::string& name, engine::Vector2 at,
                                    engine::Vector2 size) {
    engine::GameObject& o = engine::GameObject::Create(name);
    o.transform().SetPosition({at.x, at.y, 0});
    o.AddComponent<engine::BoxCollider2D>()->SetSize(size);
    return o;
}

}  // namespace physics_test
