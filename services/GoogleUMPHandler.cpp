/*
 * Runs a consent request as a chain of callbacks. PostStart checks the remote switch and asks for
 * updated consent information, OnConsentInfoUpdated then has the form loaded and shown if
 * required, and OnFormDismissed logs the outcome. An error in the update ends the chain before any
 * form.
 */
#include "services/GoogleUMPHandler.h"

#include "core/HLog.h"
#include "services/FirebaseRemoteConfigProvider.h"

namespace services {

namespace {

platform::ConsentService& Ump() {
    return platform::ConsentService::Get();
}

void OnFormDismissed(const std::optional<platform::FormError>& error) {
    if (error) {
        GoogleUMPHandler::LogError("Consent gathering failed: " + error->message);
    } else {
        GoogleUMPHandler::Log("Consent has been gathered!");
    }
}

}  // namespace

void GoogleUMPHandler::Log(const std::string& message) {
    core::HLog::Log("UMP Request] - " + message);
}

void GoogleUMPHandler::LogError(const std::string& message) {
    core::HLog::LogError("UMP Request] - " + message);
}

void GoogleUMPHandler::PostStart() {
    // ReadBool falls back to the built-in table, so this works without a provider in the scene.
    if (!FirebaseRemoteConfigProvider::ReadBool("is_enable_ump")) return;
    Log("Start request UMP Consent");
    platform::ConsentRequestParameters request;
    request.tagForUnderAgeOfConsent = false;
    // The callback is a static function and holds no pointer to this component, so a late answer
    // does not need it alive.
    Ump().RequestConsentInfoUpdate(request, &OnConsentInfoUpdated);
}

void GoogleUMPHandler::OnConsentInfoUpdated(
    const std::optional<platform::FormError>& consentError) {
    if (consentError) {
        LogError("Consent Info Updated Error: " + consentError->message);
        return;
    }
    Log("Consent Info Updated");
    Ump().LoadAndShowConsentFormIfRequired(&OnFormDismissed);
}

}  // namespace services
