#pragma once

#include <functional>
#include <optional>

#include "engine/routine/Routine.h"
#include "platform/consent/ConsentService.h"

namespace publisher_sdk {

/// The publisher's consent flow before ads start: on the first launch it waits up to five
/// seconds for the A/B configuration, then "z_ump_consent" picks the path (see ConfigResult).
/// One flow per run: a later caller only replaces the callbacks while the flow still waits.
/// Main thread; the consent vendor's answers are brought back to it.
class ZorvanUMP {
public:
    static constexpr const char* TCF_TL_CONSENT = "IABTCF_AddtlConsent";
    static constexpr const char* IS_CONSENT_VALUE = "2878";
    static constexpr const char* RESET_CMP = "z_reset_cmp";
    static constexpr const char* IS_FIRST_OPEN = "z_is_first_open";
    static constexpr double RemoteConfigWaitSeconds = 5;

    /// Missing callbacks are skipped.
    static void ShowConsentForm(std::function<void(bool)> onSetIronSourceConsent,
                                std::function<void()> onInitializeAdmob,
                                std::function<void()> onShowPopupATT);

    static bool RequirePrivacyOptionsForm();
    static void ShowPrivacyOptionsForm();

    /// The decision in force (a ConfigResult value), 1 before one is taken.
    static int ConfigResultValue();
    /// Whether a flow was started in this run.
    static bool FlowStarted();

private:
    static engine::Routine CoWaitRemoteConfig();
    static void AfterGetRemoteConfig();
    static void OnConsentInfoUpdated(const std::optional<platform::FormError>& error);
    static void OnFormDismissed(const std::optional<platform::FormError>& error);
    static void CallIronSourceSetConsentEvent();
};

}  // namespace publisher_sdk
