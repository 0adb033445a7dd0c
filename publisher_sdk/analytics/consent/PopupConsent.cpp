/*
 * Starts the shared consent flow from a component that survives scene loads.
 */
#include "publisher_sdk/analytics/consent/PopupConsent.h"

#include "engine/core/Objects.h"
#include "engine/core/Service.h"
#include "publisher_sdk/analytics/consent/ZorvanUMP.h"

namespace publisher_sdk {

namespace {
struct PopupState {
    std::function<void()> onMediationInitialized;
};
}  // namespace

std::function<void()>& PopupConsent::OnMediationInitialized() {
    return engine::Service<PopupState>().onMediationInitialized;
}

void PopupConsent::Awake() {
    engine::DontDestroyOnLoad(gameObject());
}

void PopupConsent::Start() {
    // The flow skips the two null callbacks; the empty one may be called and does nothing.
    ZorvanUMP::ShowConsentForm(nullptr, nullptr, [] {});
}

}  // namespace publisher_sdk
