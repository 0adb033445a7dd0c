/*
 * Plays a scripted consent flow: an update sets the status, a form is shown only if that status is
 * Required, and closing it without an error makes the status Obtained. Requests log their call and
 * copy the script under the lock, then leave the answer to the vendor worker, so a later SetScript
 * does not alter one in flight. An update therefore has to be answered before the form is asked
 * for, since the initial Unknown status shows nothing.
 */
#include "platform/consent/ConsentService.h"

#include <utility>

#include "engine/core/Service.h"
#include "engine/settings/Settings.h"
#include "platform/vendor/VendorWorker.h"

namespace platform {

std::string_view ConsentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown:
            return "Unknown";
        case ConsentStatus::NotRequired:
            return "NotRequired";
        case ConsentStatus::Required:
            return "Required";
        case ConsentStatus::Obtained:
            return "Obtained";
    }
    return "Unknown";
}

ConsentService& ConsentService::Get() {
    return engine::Service<ConsentService>();
}

void ConsentService::SetScript(Script script) {
    std::lock_guard lock(state_->mutex);
    state_->script = std::move(script);
}

ConsentService::Script ConsentService::script() const {
    std::lock_guard lock(state_->mutex);
    return state_->script;
}

void ConsentService::RequestConsentInfoUpdate(ConsentRequestParameters parameters,
                                              std::function<void(std::optional<FormError>)> done) {
    Script now;
    {
        std::lock_guard lock(state_->mutex);
        state_->calls.push_back("Update");
        // Recorded when the request is made, so it holds even if the update later fails.
        state_->underAge = parameters.tagForUnderAgeOfConsent;
        now = state_->script;
    }
    VendorWorker::Get().PostAfter(now.updateLatency, [state = state_, now, done = std::move(done)] {
        {
            std::lock_guard lock(state->mutex);
            // Consent already given survives an update; otherwise the update tells whether it is
            // needed.
            if (!now.updateError && state->status != ConsentStatus::Obtained) {
                // The status is tested when the answer arrives, not when it was requested. With an
                // update error it keeps its old value, so a first update that fails leaves
                // Unknown.
                state->status = now.statusAfterUpdate;
            }
        }
        if (done) done(now.updateError);
    });
}

void ConsentService::LoadAndShowConsentFormIfRequired(
    std::function<void(std::optional<FormError>)> done) {
    Script now;
    bool show = false;
    {
        std::lock_guard lock(state_->mutex);
        state_->calls.push_back("LoadAndShow");
        now = state_->script;
        // The decision and its "FormShown" entry share one lock, so no status change or other call
        // can fall between them.
        show = state_->status == ConsentStatus::Required;
        if (show) state_->calls.push_back("FormShown");
    }
    if (!show) {
        // Having no form to show counts as success: the caller gets an empty error, still through
        // the worker and without the form latency.
        VendorWorker::Get().Post([done = std::move(done)] {
            if (done) done(std::nullopt);
        });
        return;
    }
    auto closeForm = [state = state_, now] {
        // The form is interface: it closes on the main thread, which is also where the store
        // may be written.
        if (now.dismissError) return;
        {
            std::lock_guard lock(state->mutex);
            state->status = ConsentStatus::Obtained;
            state->gathered = true;
        }
        // Written after the state mutex is released, so the settings store is not entered with it
        // held. Empty text keeps whatever was stored before.
        if (!now.additionalConsent.empty()) {
            engine::Settings::SetString(AdditionalConsentKey, now.additionalConsent);
        }
    };
    // The completion only reports the dismissal error; the status change and the stored text
    // belong to closeForm, handed over separately.
    VendorWorker::Get().PostAfter(
        now.formLatency,
        [now, done = std::move(done)] {
            if (done) done(now.dismissError);
        },
        std::move(closeForm));
}

void ConsentService::ShowPrivacyOptionsForm(std::function<void(std::optional<FormError>)> done) {
    Script now;
    {
        std::lock_guard lock(state_->mutex);
        state_->calls.push_back("PrivacyOptions");
        now = state_->script;
    }
    std::optional<FormError> error;
    // Decided from the copied script before the wait, so a refusal takes the same form latency as
    // a success. The consent status is not touched either way.
    if (!now.privacyOptionsRequired) error = FormError{3, "Privacy options form is not required."};
    VendorWorker::Get().PostAfter(now.formLatency, [error, done = std::move(done)] {
        if (done) done(error);
    });
}

// Returns to the state before any update but keeps the call log, the script, the under-age tag and
// any additional-consent text already in the settings.
void ConsentService::Reset() {
    std::lock_guard lock(state_->mutex);
    state_->calls.push_back("Reset");
    state_->status = ConsentStatus::Unknown;
    state_->gathered = false;
}

ConsentStatus ConsentService::Status() const {
    std::lock_guard lock(state_->mutex);
    return state_->status;
}

// Needs both a permitting status and the script's switch: Required with canRequestAds true still
// gives false. The script is read live here, not from a request's copy.
bool ConsentService::CanRequestAds() const {
    std::lock_guard lock(state_->mutex);
    const bool allowed =
        state_->status == ConsentStatus::Obtained || state_->status == ConsentStatus::NotRequired;
    return allowed && state_->script.canRequestAds;
}

bool ConsentService::PrivacyOptionsRequired() const {
    std::lock_guard lock(state_->mutex);
    return state_->script.privacyOptionsRequired;
}

std::vector<std::string> ConsentService::Calls() const {
    std::lock_guard lock(state_->mutex);
    return state_->calls;
}

bool ConsentService::LastUnderAgeTag() const {
    std::lock_guard lock(state_->mutex);
    return state_->underAge;
}

}  // namespace platform
