/*
 * Runs the consent flow once and reports its results through three callbacks. ShowConsentForm
 * stores them and starts a coroutine that, on a first open, waits a limited time for the
 * configuration; AfterGetRemoteConfig then picks a path by _configResult. Path 0 ends right there,
 * while the others go on through the vendor's info update and form, whose answers return to the
 * main thread before the next step. The steps share UmpState, so _configResult must be set before
 * the vendor is asked.
 */
#include "publisher_sdk/analytics/consent/ZorvanUMP.h"

#include <atomic>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Service.h"
#include "engine/core/Signal.h"
#include "engine/core/Time.h"
#include "engine/settings/Settings.h"
#include "platform/mobile_ads/MobileAdsOptions.h"
#include "publisher_sdk/analytics/consent/AdditionalConsent.h"
#include "publisher_sdk/analytics/consent/ConfigResult.h"
#include "publisher_sdk/analytics/consent/ZorvanUMPConfig.h"
#include "publisher_sdk/core/actions/MainThreadAction.h"
#include "publisher_sdk/core/concurrency/ZThreadService.h"
#include "publisher_sdk/core/host/ZGameObj.h"

namespace publisher_sdk {

namespace {

struct UmpState {
    int isFirstOpen = 1;
    // Holds this default until the coroutine reads the configuration; ConfigResultValue returns it
    // in the meantime.
    int _configResult = static_cast<int>(ConfigResult::MediationWithoutCmp);
    // Set from the configuration event, which another thread may raise in a test or tool.
    std::atomic<bool> _onRemoteConfig{false};
    std::function<void(bool)> _onSetIronSourceConsent;
    std::function<void()> _onInitializeAdmob;
    std::function<void()> _onShowPopupATT;
    engine::Connection onUpdate;
    bool started = false;
};

UmpState& State() {
    return engine::Service<UmpState>();
}

platform::ConsentService& Ump() {
    return platform::ConsentService::Get();
}

void Info(const std::string& line) {
    engine::Log::Info(line);
}

void Error(const std::string& line) {
    engine::Log::Error(line);
}

/// The vendor answers on its own thread; the flow goes on in a frame on the main thread,
/// through the SDK's main-thread actions (an answer that comes before the SDK's pump starts
/// waits for it).
void OnMainThread(std::function<void()> step) {
    std::make_shared<MainThreadAction<>>(std::move(step))->Invoke();
}

void SetIronSourceConsent(bool consent) {
    if (auto& call = State()._onSetIronSourceConsent) call(consent);
}

void InitializeAdmob() {
    if (auto& call = State()._onInitializeAdmob) call();
}

void ShowPopupATT() {
    if (auto& call = State()._onShowPopupATT) call();
}

std::string ErrorText(const platform::FormError& error) {
    return "Error Code: " + std::to_string(error.code) + ", Message: " + error.message;
}

}  // namespace

void ZorvanUMP::ShowConsentForm(std::function<void(bool)> onSetIronSourceConsent,
                                std::function<void()> onInitializeAdmob,
                                std::function<void()> onShowPopupATT) {
    platform::MobileAdsOptions::SetRaiseAdEventsOnMainThread(true);
    UmpState& state = State();
    // Replaced before the started check, so a flow that is under way reports to the newest caller.
    state._onSetIronSourceConsent = std::move(onSetIronSourceConsent);
    state._onInitializeAdmob = std::move(onInitializeAdmob);
    state._onShowPopupATT = std::move(onShowPopupATT);
    if (state.started) {
        // Two flows would each ask the vendor and run every callback twice.
        Info("ZorvanUMP > consent flow already started: callbacks replaced");
        return;
    }
    state.started = true;
    // Subscribed before the coroutine starts, so a pull that finishes during the wait isn't
    // missed.
    state.onUpdate =
        ZorvanConfig::OnUpdateFromNet().Add([&state] { state._onRemoteConfig = true; });
    Info("Start CoWaitRemoteConfig");
    ZGameObj::Instance().StartCoroutine(CoWaitRemoteConfig());
}

engine::Routine ZorvanUMP::CoWaitRemoteConfig() {
    State().isFirstOpen = engine::Settings::GetInt(IS_FIRST_OPEN, 1);
    if (State().isFirstOpen == 1) {
        // Counts down by unscaled frame time, so a paused game doesn't stretch the wait. With 1.0
        // second left and frames of 0.25, the loop ends after four frames unless the flag is set
        // earlier.
        double remaining = RemoteConfigWaitSeconds;
        while (!State()._onRemoteConfig && remaining > 0) {
            remaining -= engine::Time::unscaledDeltaTime();
            co_yield nullptr;
        }
        // Written after the wait: if the app closes during it, the next launch waits again.
        engine::Settings::SetInt(IS_FIRST_OPEN, 0);
    }
    // Read after the wait to pick up a fresh pull; after a timeout it holds the stored values or
    // the defaults.
    const ZorvanUMPConfig config = ZorvanConfig::Instance<ZorvanUMPConfig>();
    State()._configResult = config.z_ump_consent;
    // RESET_CMP records that the reset was done, so it isn't repeated while that setting exists,
    // even if z_reset_cmp stays on. The reset must precede AfterGetRemoteConfig, or the vendor
    // would be asked with the old consent state.
    if (config.z_reset_cmp && !engine::Settings::HasKey(RESET_CMP)) {
        Info("ZorvanUMP > Reset CMP");
        engine::Settings::SetInt(RESET_CMP, 1);
        Ump().Reset();
    }
    AfterGetRemoteConfig();
}

void ZorvanUMP::AfterGetRemoteConfig() {
    UmpState& state = State();
    Info("ZorvanUMP > AfterGetRemoteConfig: " + std::to_string(state._configResult));
    switch (static_cast<ConfigResult>(state._configResult)) {
        // No vendor request on this path: the callbacks run at once and InitializeAdmob doesn't
        // wait for CanRequestAds.
        case ConfigResult::None:
            SetIronSourceConsent(true);
            InitializeAdmob();
            ShowPopupATT();
            return;
        case ConfigResult::MediationWithoutCmp:
            SetIronSourceConsent(true);
            break;
        // Consent isn't reported yet; CallIronSourceSetConsentEvent does it after the vendor's
        // answer.
        case ConfigResult::MediationWithCmp:
            break;
        default:
            // A value this build does not know takes the default path, never a path with no
            // consent for the mediation at all.
            Error("ZorvanUMP > unknown z_ump_consent " + std::to_string(state._configResult) +
                  ": using 1");
            // Stored back so the later log line and ConfigResultValue show the path taken.
            state._configResult = static_cast<int>(ConfigResult::MediationWithoutCmp);
            SetIronSourceConsent(true);
            break;
    }
    platform::ConsentRequestParameters request;
    request.tagForUnderAgeOfConsent = false;
    Info("ZorvanUMP > AfterGetRemoteConfig === ConsentStatus: " +
         std::string(platform::ConsentStatusName(Ump().Status())));
    Ump().RequestConsentInfoUpdate(request, [](std::optional<platform::FormError> error) {
        // The error is copied into the step, because the step can run after this callback has
        // returned.
        OnMainThread([error] { OnConsentInfoUpdated(error); });
    });
}

void ZorvanUMP::OnConsentInfoUpdated(const std::optional<platform::FormError>& error) {
    const int result = State()._configResult;
    Info("ZorvanUMP > OnConsentInfoUpdated === " + std::to_string(result));
    if (error) {
        Error("ZorvanUMP > OnConsentInfoUpdated === " + ErrorText(*error));
        // Without a form, path 2 still reports the consent text already in the settings.
        // InitializeAdmob isn't called on this branch.
        if (result == static_cast<int>(ConfigResult::MediationWithCmp)) {
            CallIronSourceSetConsentEvent();
        }
        ShowPopupATT();
        return;
    }
    Info("ZorvanUMP > OnConsentInfoUpdated === ConsentStatus: " +
         std::string(platform::ConsentStatusName(Ump().Status())));
    Ump().LoadAndShowConsentFormIfRequired([](std::optional<platform::FormError> dismissError) {
        OnMainThread([dismissError] { OnFormDismissed(dismissError); });
    });
}

void ZorvanUMP::OnFormDismissed(const std::optional<platform::FormError>& error) {
    Info("ZorvanUMP > LoadAndShowConsentFormIfRequired");
    // Read after dismissal, when the settings can hold the player's choice.
    if (State()._configResult == static_cast<int>(ConfigResult::MediationWithCmp)) {
        CallIronSourceSetConsentEvent();
    }
    // Ahead of the error check, so this callback runs on both outcomes.
    ShowPopupATT();
    if (error) {
        Error("ZorvanUMP > LoadAndShowConsentFormIfRequired ===  " + ErrorText(*error));
        return;
    }
    // A dismissed form doesn't by itself allow ads; InitializeAdmob depends on the vendor's own
    // verdict.
    if (Ump().CanRequestAds()) {
        Info("ZorvanUMP > LoadAndShowConsentFormIfRequired === CanRequestAds");
        InitializeAdmob();
    }
}

void ZorvanUMP::CallIronSourceSetConsentEvent() {
    // With nothing stored there are no ids to match and the consent comes out false.
    const std::string addtl = engine::Settings::GetString(TCF_TL_CONSENT, "");
    const bool consent = HasAdditionalConsent(addtl, IS_CONSENT_VALUE);
    Info(std::string("ZorvanUMP > CallIronSourceSetConsentEvent: ") + (consent ? "True" : "False"));
    SetIronSourceConsent(consent);
}

bool ZorvanUMP::RequirePrivacyOptionsForm() {
    return Ump().PrivacyOptionsRequired();
}

void ZorvanUMP::ShowPrivacyOptionsForm() {
    Info("ZorvanUMP > ShowPrivacyOptionsForm");
    Ump().ShowPrivacyOptionsForm([](std::optional<platform::FormError> error) {
        if (!error) return;
        // Logging is safe from the vendor's thread.
        Error("ZorvanUMP > ShowPrivacyOptionsForm === Error: " + error->message);
    });
}

int ZorvanUMP::ConfigResultValue() {
    return State()._configResult;
}

bool ZorvanUMP::FlowStarted() {
    return State().started;
}

}  // namespace publisher_sdk
