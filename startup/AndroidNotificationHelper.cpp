#include "startup/AndroidNotificationHelper.h"

#include "core/HLog.h"
#include "engine/core/Service.h"
#include "services/ServiceRecorder.h"

namespace startup {

AndroidNotificationHelper::State& AndroidNotificationHelper::GetState() {
    return engine::Service<State>();
}

void AndroidNotificationHelper::Init() {
    State& state = GetState();
    // The desktop host stands in for the bridge class and the activity, so both always exist
    // and the "Java Obj is null" / "Activity is null" branches cannot happen here.
    state.javaObj = true;
    state.mainActivity = true;
}

void AndroidNotificationHelper::RequestNotification() {
    State& state = GetState();
    state.countRequestNotification += 1;
    if (state.countRequestNotification > 2) {
        RequestPermissions();
        state.countRequestNotification = 0;
    }
}

void AndroidNotificationHelper::RequestPermissions() {
    if (!GetState().mainActivity) return;
    core::HLog::Log("Request Notification Permission");
    services::ServiceRecorder::Record(services::ServiceRecorder::Notification,
                                      "RequestForNotification");
}

}  // namespace startup
