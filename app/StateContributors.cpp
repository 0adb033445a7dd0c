#include "app/StateContributors.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/SessionSettingsStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Objects.h"
#include "engine/core/StateHash.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"

namespace app {

namespace {

/// Sibling indices from the root: the same in every run of one session, unlike addresses and
/// instance ids. Names are left out: some (the particles' holders) carry an instance id, which
/// grows with every session the process ran before.
std::vector<int> PathOf(const engine::GameObject& object) {
    std::vector<int> path;
    for (const engine::Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        path.insert(path.begin(), t->GetSiblingIndex());
    }
    return path;
}

void HashBodies(engine::StateHasher& hasher) {
    struct Entry {
        std::vector<int> path;
        const engine::Rigidbody2D* body;
    };
    std::vector<Entry> entries;
    for (const auto* body : engine::FindObjectsOfType<engine::Rigidbody2D>()) {
        entries.push_back({PathOf(body->gameObject()), body});
    }
    // Equal paths (only across scenes loaded together) keep the order the scenes list them in.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.path < b.path; });
    hasher.Add(static_cast<int64_t>(entries.size()));
    for (const auto& [path, body] : entries) {
        hasher.Add(static_cast<int64_t>(path.size()));
        for (int index : path) hasher.Add(static_cast<int64_t>(index));
        hasher.Add(engine::LayerMask::LayerToName(body->gameObject().layer));
        engine::Vector2 p = body->position();
        engine::Vector2 v = body->velocity();
        hasher.Add(p.x, engine::StateHasher::kPositionQuantum);
        hasher.Add(p.y, engine::StateHasher::kPositionQuantum);
        hasher.Add(v.x, engine::StateHasher::kVelocityQuantum);
        hasher.Add(v.y, engine::StateHasher::kVelocityQuantum);
        hasher.Add(body->rotation(), engine::StateHasher::kVelocityQuantum);
        hasher.Add(body->angularVelocity(), engine::StateHasher::kVelocityQuantum);
    }
}

}  // namespace

StateContributors RegisterStateContributors(const SessionSettingsStore& store) {
    StateContributors c;
    c.bodies = engine::StateHash::Register("physics bodies", HashBodies);
    c.settings = engine::StateHash::Register(
        "stored values", [&store](engine::StateHasher& hasher) { store.HashInto(hasher); });
    return c;
}

}  // namespace app
