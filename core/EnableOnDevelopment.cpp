/*
 * Deactivates each listed object at start, skipping references that are empty.
 */
#include "core/EnableOnDevelopment.h"

#include "engine/core/GameObject.h"

namespace core {

void EnableOnDevelopment::Start() {
    for (auto& object : _objects) {
        if (object) object->SetActive(false);
    }
}

}  // namespace core
