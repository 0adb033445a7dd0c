/*
 * Fires the destroy callback from the destructor unless OnDestroy already did.
 */
#include "core/BaseComponent.h"

namespace core {

BaseComponent::~BaseComponent() {
    if (!destroyFired_) FireDestroy();
}

void BaseComponent::FireDestroy() {
    destroyFired_ = true;
    OnSceneObjectDestroy.Invoke();
}

}  // namespace core
