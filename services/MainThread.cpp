/*
 * Passes work to the main-thread dispatcher, or drops it when there is none.
 */
#include "services/MainThread.h"

#include <string>
#include <utility>

#include "core/ThreadDispatcher.h"
#include "engine/core/Log.h"

namespace services {

// The work outlives this call, so whatever it captures must too; `what` is read only before
// returning.
void RunOnMainThread(std::string_view what, std::function<void()> work) {
    if (core::ThreadDispatcher* dispatcher = core::ThreadDispatcher::Instance()) {
        dispatcher->Enqueue(std::move(work));
        return;
    }
    engine::Log::Error("No ThreadDispatcher in the scene: " + std::string(what) + " is dropped");
}

}  // namespace services
