/*
 * Keeps one decision per runtime, which Set replaces as a whole and IsCanTracking reads. Tracking
 * is off only for the pair true, false.
 */
#include "services/RemoteTrackingSwitch.h"

#include "engine/core/Service.h"

namespace services {

namespace {
struct Decision {
    bool isUseDefault = false;
    bool isEnableTracking = false;
};
}  // namespace

void RemoteTrackingSwitch::Set(bool isUseDefault, bool isEnableTracking) {
    engine::Service<Decision>() = {isUseDefault, isEnableTracking};
}

bool RemoteTrackingSwitch::IsCanTracking() {
    // Null means Set has not run, which counts as allowed.
    const Decision* decision = engine::FindService<Decision>();
    return decision == nullptr || !decision->isUseDefault || decision->isEnableTracking;
}

}  // namespace services
