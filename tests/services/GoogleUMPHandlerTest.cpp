// ctest-label: threads
#include <gtest/gtest.h>

#include "platform/consent/ConsentService.h"
#include "services/FirebaseRemoteConfigProvider.h"
#include "services/GoogleUMPHandler.h"
#include "tests/services/ServiceTestSupport.h"

namespace {

using platform::ConsentService;

// Drives the consent handler against a scripted consent service and checks the requests it makes
// and the lines it logs. The handler takes its switch from the remote configuration provider, so
// the provider and its values are set up first. Stepping the runtime then lets the answers arrive.
class GoogleUMPHandlerTest : public ::testing::Test {
protected:
    /// The handler becomes active with "is_enable_ump" as remote configuration has it then.
    void Start(const char* isEnableUmp) {
        auto& remote = *vendors.rt.Create("RemoteConfig")
                            .AddComponent<services::FirebaseRemoteConfigProvider>();
        // A null pointer leaves the provider on its built-in default, in which consent is off; a
        // text is activated as if the server had sent it.
        if (isEnableUmp != nullptr) remote.ActivateRemoteValues({{"is_enable_ump", isEnableUmp}});
        vendors.rt.Create("GoogleUMPHandler").AddComponent<services::GoogleUMPHandler>();
        // Update, form and dismissal are answered one after the other, so several steps are run
        // before the test looks at the outcome.
        vendors.Steps(4);
    }

    vendor_test::ServiceRuntime vendors;
    vendor_test::StudioLog studio;
};

TEST_F(GoogleUMPHandlerTest, OffByDefaultItAsksNothingAndWritesNothing) {
    Start(nullptr);
    EXPECT_TRUE(ConsentService::Get().Calls().empty());
    EXPECT_TRUE(studio.Lines().empty());
}

TEST_F(GoogleUMPHandlerTest, SwitchedOnItUpdatesAndShowsTheRequiredForm) {
    Start("true");
    // The order matters: the form is loaded only after the consent information has been updated.
    EXPECT_EQ(ConsentService::Get().Calls(),
              (std::vector<std::string>{"Update", "LoadAndShow", "FormShown"}));
    EXPECT_FALSE(ConsentService::Get().LastUnderAgeTag());
    EXPECT_EQ(studio.Lines(),
              (std::vector<std::string>{"info: UMP Request] - Start request UMP Consent",
                                        "info: UMP Request] - Consent Info Updated",
                                        "info: UMP Request] - Consent has been gathered!"}));
}

TEST_F(GoogleUMPHandlerTest, ErrorsAreOnlyLogged) {
    struct Case {
        bool updateFails;
        const char* line;
    };
    for (const Case& c : {Case{true, "error: UMP Request] - Consent Info Updated Error: offline"},
                          Case{false, "error: UMP Request] - Consent gathering failed: closed"}}) {
        // Each case gets its own runtime and log, so the second does not see the handler or the
        // lines of the first.
        vendor_test::ServiceRuntime fresh;
        vendor_test::StudioLog log;
        ConsentService::Script script;
        if (c.updateFails) script.updateError = platform::FormError{2, "offline"};
        if (!c.updateFails) script.dismissError = platform::FormError{4, "closed"};
        // The script must be in place before the handler is added, because the handler starts its
        // request without further calls from the test.
        ConsentService::Get().SetScript(script);
        auto& remote =
            *fresh.rt.Create("RemoteConfig").AddComponent<services::FirebaseRemoteConfigProvider>();
        remote.ActivateRemoteValues({{"is_enable_ump", "true"}});
        fresh.rt.Create("GoogleUMPHandler").AddComponent<services::GoogleUMPHandler>();
        fresh.Steps(4);
        // Earlier lines report progress, so only the last one is compared. It also shows that
        // nothing is logged after the error.
        EXPECT_EQ(log.Lines().back(), c.line);
    }
}

}  // namespace
