/*
 * Forwards what a component can do to the objects that own the work: the game object for identity,
 * Lifecycle for enabling, and the runtime's routine scheduler for coroutines and delayed calls.
 * Starting work checks the component's state first, while stopping and querying tolerate a missing
 * runtime, so they can still be called during teardown.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/detail/Lifecycle.h"

namespace engine {

// Copies only the settings. The owner, the lifecycle flags and updateSlot_ keep their defaults, so
// the copy is unattached, has not awoken and holds no slot; with a copied slot its destructor
// would try to unregister an entry that belongs to the original.
Component::Component(const Component& other)
    : Object(other),
      cloner_(other.cloner_),
      enabled_(other.enabled_),
      isTransform_(other.isTransform_),
      wantsFrameCallbacks_(other.wantsFrameCallbacks_) {}

Component::~Component() {
    // Freed without its OnDisable (an object freed with its scene after too many teardown passes):
    // it must not stay in the runtime's per-frame list.
    if (updateSlot_ >= 0) {
        if (Runtime* rt = Runtime::Current()) rt->UnregisterEnabled(*this);
    }
}

// The component must already be attached: gameObject_ is dereferenced unchecked here and in the
// accessors below.
Transform& Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name;
}
const std::string& Component::tag() const {
    return gameObject_->tag;
}
bool Component::CompareTag(const std::string& t) const {
    return gameObject_->tag == t;
}

void Component::SetEnabled(bool enabled) {
    detail::Lifecycle::SetEnabled(*this, enabled);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ != nullptr && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine&& routine) {
    // The null test comes first so that a component not yet attached is refused too, and is logged
    // with "?" for its name.
    if (gameObject_ == nullptr || !gameObject_->activeInHierarchy() || destroyed_) {
        Log::Error("Routine couldn't be started because the game object '" +
                   (gameObject_ ? gameObject_->name : std::string("?")) + "' is inactive");
        return {};
    }
    return RoutineHandle{Runtime::Get().routines().Start(*this, std::move(routine))};
}

void Component::StopCoroutine(RoutineHandle handle) {
    if (handle && Runtime::Current() != nullptr) Runtime::Get().routines().Stop(handle.id);
}

void Component::StopAllCoroutines() {
    if (Runtime::Current() != nullptr) Runtime::Get().routines().StopAll(*this);
}

void Component::Invoke(const std::string& invokeName, float delaySeconds,
                       std::function<void()> call) {
    if (destroyed_) return;
    // The -1 stands for a call that does not repeat. InvokeRepeating rejects periods of 0 or less,
    // so the two cases can't be confused. Only destruction blocks a delayed call here; unlike
    // StartCoroutine, an inactive object does not.
    Runtime::Get().routines().Invoke(*this, invokeName, delaySeconds, -1, std::move(call));
}

void Component::InvokeRepeating(const std::string& invokeName, float delaySeconds,
                                float repeatSeconds, std::function<void()> call) {
    if (destroyed_) return;
    if (repeatSeconds <= 0) {
        Log::Error("InvokeRepeating: repeat rate must be above 0 for '" + invokeName + "'");
        return;
    }
    Runtime::Get().routines().Invoke(*this, invokeName, delaySeconds, repeatSeconds,
                                     std::move(call));
}

void Component::CancelInvoke(const std::string& invokeName) {
    // The name goes by pointer because null, as passed by the overload without arguments, selects
    // all of this component's calls.
    if (Runtime::Current() != nullptr) Runtime::Get().routines().CancelInvoke(*this, &invokeName);
}

void Component::CancelInvoke() {
    if (Runtime::Current() != nullptr) Runtime::Get().routines().CancelInvoke(*this, nullptr);
}

bool Component::IsInvoking(const std::string& invokeName) const {
    return Runtime::Current() != nullptr &&
           Runtime::Get().routines().IsInvoking(*this, &invokeName);
}

bool Component::IsInvoking() const {
    return Runtime::Current() != nullptr && Runtime::Get().routines().IsInvoking(*this, nullptr);
}

}  // namespace engine
