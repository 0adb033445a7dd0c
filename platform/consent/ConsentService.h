#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
std::string_view ConsentStatusName(ConsentStatus status);

/// An error of the consent vendor, as its callbacks report it.
struct FormError {
    int code = 0;
    std::string message;
    bool operator==(const FormError&) const = default;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

/// Simulated consent vendor: consent-information update, the consent form (shown when required,
/// closed after a latency), the consent status, whether ads may be requested, the privacy
/// options form and reset. Closing the form stores the scripted additional-consent text under
/// "IABTCF_AddtlConsent" in the settings store, as the vendor leaves it for the ad networks.
/// Completions run on the vendor thread. Any thread; one per runtime.
class ConsentService {
public:
    static constexpr const char* AdditionalConsentKey = "IABTCF_AddtlConsent";

    struct Script {
        std::optional<FormError> updateError;
        /// The status an update reports when it succeeds.
        ConsentStatus statusAfterUpdate = ConsentStatus::Required;
        std::optional<FormError> dismissError;
        bool canRequestAds = true;
        /// Stored when the form closes without an error; nothing is stored when empty.
        std::string additionalConsent;
        bool privacyOptionsRequired = false;
        /// Real seconds before the update answers and before the form closes.
        double updateLatency = 0;
        double formLatency = 0;
    };

    static ConsentService& Get();

    void SetScript(Script script);
    Script script() const;

    void RequestConsentInfoUpdate(ConsentRequestParameters parameters,
                                  std::function<void(std::optional<FormError>)> done);
    void LoadAndShowConsentFormIfRequired(std::function<void(std::optional<FormError>)> done);
    void ShowPrivacyOptionsForm(std::function<void(std::optional<FormError>)> done);
    void Reset();

    ConsentStatus Status() const;
    bool CanRequestAds() const;
    bool PrivacyOptionsRequired() const;

    /// The calls received, in order: "Update", "LoadAndShow", "FormShown", "PrivacyOptions",
    /// "Reset".
    std::vector<std::string> Calls() const;
    /// Whether the last update asked with the under-age tag.
    bool LastUnderAgeTag() const;

private:
    struct State {
        mutable std::mutex mutex;
        Script script;
        ConsentStatus status = ConsentStatus::Unknown;
        bool gathered = false;
        bool underAge = false;
        std::vector<std::string> calls;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace platform
