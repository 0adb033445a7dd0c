/*
 * Deactivates each listed object once at start-up, passing over empty references.
 */
#include "gameplay/ui/DisableOnRelease.h"

#include "engine/core/GameObject.h"

namespace gameplay {

void DisableOnRelease::Start() {
    for (const auto& object : _objects) {
        if (object) object->SetActive(false);
    }
}

}  // namespace gameplay
