/*
 * Tracks which tagged objects are inside a trigger area and compares their number with the
 * filler's inside points. After each accepted entry or exit it invokes onTrue or onFalse with the
 * current answer, even if that answer has not changed.
 */
#include "liquid/ColliderTrigger.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "liquid/ColliderFiller.h"

namespace liquid {

using namespace engine;

void ColliderTrigger::Start() {
    Apply(false);
}

void ColliderTrigger::Apply(bool value) {
    if (value)
        onTrue.Invoke();
    else
        onFalse.Invoke();
}

bool ColliderTrigger::CheckFilled() {
    ColliderFiller* filler = colliderFiller.Get();
    if (filler == nullptr) return false;
    // Objects destroyed inside the area would otherwise keep counting, so their empty Refs are
    // dropped before the comparison.
    inArea.erase(
        std::remove_if(inArea.begin(), inArea.end(), [](const Ref<Transform>& t) { return !t; }),
        inArea.end());
    // A filler without points has no goal yet: nothing counts as filled.
    return filler->InsidePointsCount() > 0 &&
           static_cast<int>(inArea.size()) >= filler->InsidePointsCount();
}

bool ColliderTrigger::Counts(const Collider2D& other) const {
    return check && std::find(tags.begin(), tags.end(), other.gameObject().tag) != tags.end();
}

void ColliderTrigger::OnTriggerEnter2D(Collider2D& other) {
    if (!Counts(other)) return;
    Transform* t = &other.transform();
    // Objects are counted by transform, so several colliders on one transform count once, and the
    // first of them to leave removes the entry.
    if (std::find(inArea.begin(), inArea.end(), t) != inArea.end()) return;
    inArea.emplace_back(t);
    Apply(CheckFilled());
}

void ColliderTrigger::OnTriggerExit2D(Collider2D& other) {
    if (!Counts(other)) return;
    Transform* t = &other.transform();
    auto found = std::find(inArea.begin(), inArea.end(), t);
    if (found == inArea.end()) return;
    inArea.erase(found);
    Apply(CheckFilled());
}

}  // namespace liquid
