/*
 * Queues the notification helper's Init, which sets the mainActivity flag that RequestPermissions
 * checks; register before the BeforeSplashScreen phase runs.
 */
#include "startup/StartupHooks.h"

#include "engine/core/StartupHooks.h"
#include "startup/AndroidNotificationHelper.h"

namespace startup {

void RegisterStartupHooks() {
    engine::StartupHooks::Register(engine::StartupPhase::BeforeSplashScreen,
                                   "AndroidNotificationHelper.Init",
                                   [] { AndroidNotificationHelper::Init(); });
}

}  // namespace startup
