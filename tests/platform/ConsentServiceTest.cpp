// ctest-label: threads
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>

#include "engine/settings/Settings.h"
#include "platform/consent/ConsentService.h"
#include "tests/platform/VendorTestSupport.h"

namespace {

using platform::ConsentService;
using platform::ConsentStatus;
using platform::FormError;

// Receives one callback from another thread. The callback holds a pointer to this object, so the
// object must outlive the request. The atomic flag is written last, so a reader that sees it set
// may also read the error and the thread id.
struct Answer {
    std::atomic<bool> arrived{false};
    std::optional<FormError> error;
    std::thread::id thread;
    auto Callback() {
        return [this](std::optional<FormError> e) {
            error = e;
            thread = std::this_thread::get_id();
            arrived = true;
        };
    }
};

TEST(ConsentServiceTest, ARequiredFormClosesAfterItsLatencyAndLeavesTheAdditionalConsent) {
    vendor_test::VendorRuntime vendors;
    auto& ump = ConsentService::Get();
    ConsentService::Script script;
    script.additionalConsent = "2~2878.1301~dv.";
    script.updateLatency = 0.5;
    script.formLatency = 2;
    ump.SetScript(script);

    Answer update;
    ump.RequestConsentInfoUpdate({}, update.Callback());
    // The update takes 0.5 s, so 0.6 s is enough for its answer.
    vendors.Advance(0.6);
    ASSERT_TRUE(update.arrived);
    EXPECT_FALSE(update.error);
    // The answer comes on a thread other than the caller's, so a real callback must not assume it
    // runs on the game thread.
    EXPECT_NE(update.thread, std::this_thread::get_id());
    EXPECT_EQ(ump.Status(), ConsentStatus::Required);
    // Knowing that consent is required does not yet allow ads. That changes only after the form
    // has closed.
    EXPECT_FALSE(ump.CanRequestAds());

    Answer form;
    ump.LoadAndShowConsentFormIfRequired(form.Callback());
    vendors.Advance(1.9);
    EXPECT_FALSE(form.arrived) << "the player is still reading the form";
    // The consent text is stored when the form closes, not when it is loaded or shown.
    EXPECT_FALSE(engine::Settings::HasKey(ConsentService::AdditionalConsentKey));
    // This brings the wait to 2.1 s, just past the form's latency of 2 s.
    vendors.Advance(0.2);
    ASSERT_TRUE(form.arrived);
    EXPECT_FALSE(form.error);
    EXPECT_EQ(ump.Status(), ConsentStatus::Obtained);
    EXPECT_TRUE(ump.CanRequestAds());
    EXPECT_EQ(engine::Settings::GetString(ConsentService::AdditionalConsentKey), "2~2878.1301~dv.");
    // The third entry records that a form really appeared, beyond the request to show one if
    // required.
    EXPECT_EQ(ump.Calls(), (std::vector<std::string>{"Update", "LoadAndShow", "FormShown"}));

    ump.Reset();
    EXPECT_EQ(ump.Status(), ConsentStatus::Unknown);
}

TEST(ConsentServiceTest, ScriptedErrorsAndAFormThatIsNotNeeded) {
    struct Case {
        const char* name;
        std::optional<FormError> updateError;
        ConsentStatus afterUpdate;
        std::optional<FormError> dismissError;
        // Selects whether the dismiss error is expected in the form's callback. It does not itself
        // check that a form appeared.
        bool formShown;
        ConsentStatus finalStatus;
    };
    const FormError offline{2, "offline"};
    const FormError closed{4, "closed by the app"};
    const Case cases[] = {
        {"update fails", offline, ConsentStatus::Required, std::nullopt, false,
         ConsentStatus::Unknown},
        {"not required", std::nullopt, ConsentStatus::NotRequired, std::nullopt, false,
         ConsentStatus::NotRequired},
        {"dismissed with an error", std::nullopt, ConsentStatus::Required, closed, true,
         ConsentStatus::Required},
    };
    for (const Case& c : cases) {
        vendor_test::VendorRuntime vendors;
        auto& ump = ConsentService::Get();
        ConsentService::Script script;
        script.updateError = c.updateError;
        script.statusAfterUpdate = c.afterUpdate;
        script.dismissError = c.dismissError;
        // Every case has a consent text ready to be stored, so a missing key at the end means the
        // service withheld it.
        script.additionalConsent = "2~2878~dv.";
        ump.SetScript(script);
        Answer update;
        ump.RequestConsentInfoUpdate({}, update.Callback());
        vendors.Steps(2);
        EXPECT_EQ(update.error, c.updateError) << c.name;
        Answer form;
        ump.LoadAndShowConsentFormIfRequired(form.Callback());
        vendors.Steps(2);
        // The callback is answered even when no form is needed. Stopping here on failure also
        // keeps the next line from reading an error that was never written.
        ASSERT_TRUE(form.arrived) << c.name;
        // After a failed update the form request reports no error of its own, because the update's
        // error went only to the update's callback.
        EXPECT_EQ(form.error, c.formShown ? c.dismissError : std::nullopt) << c.name;
        // A form dismissed with an error leaves the status at Required, so consent still has to be
        // obtained.
        EXPECT_EQ(ump.Status(), c.finalStatus) << c.name;
        EXPECT_FALSE(engine::Settings::HasKey(ConsentService::AdditionalConsentKey))
            << c.name << ": only a form closed without an error leaves consent";
    }
}

}  // namespace
