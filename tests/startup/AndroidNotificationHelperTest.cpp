/*
 * Checks when a visit to the home screen leads to a notification request. The helper keeps a visit
 * counter and an activity flag in its state, which must be set up first, either by the start-up
 * hooks or by calling Init directly. Requests are counted from the recorder's journal.
 */
#include <gtest/gtest.h>

#include "engine/core/StartupHooks.h"
#include "engine/testing/TestRuntime.h"
#include "services/ServiceRecorder.h"
#include "startup/AndroidNotificationHelper.h"
#include "startup/StartupHooks.h"

namespace {

using services::ServiceRecorder;
using startup::AndroidNotificationHelper;

// Reads the current recorder, so the count covers the live runtime only.
size_t Requests() {
    return ServiceRecorder::Current()->Count(ServiceRecorder::Notification,
                                             "RequestForNotification");
}

TEST(AndroidNotificationHelperTest, AsksOnTheFirstHomeVisitThenEveryThirdOne) {
    engine::testing::TestRuntime rt;
    startup::RegisterStartupHooks();
    engine::StartupHooks::Run(engine::StartupPhase::BeforeSplashScreen);
    std::vector<size_t> afterVisit;
    // Seven visits are the fewest that show the gap of three twice: 1 to 4, then 4 to 7.
    for (int visit = 1; visit <= 7; ++visit) {
        AndroidNotificationHelper::RequestNotification();
        afterVisit.push_back(Requests());
    }
    EXPECT_EQ(afterVisit, (std::vector<size_t>{1, 1, 1, 2, 2, 2, 3})) << "visits 1, 4 and 7 ask";
}

TEST(AndroidNotificationHelperTest, WithoutAnActivityNothingIsAskedAndNothingLogged) {
    engine::testing::TestRuntime rt;
    AndroidNotificationHelper::Init();
    // Cleared after Init, so that Init cannot overwrite it.
    AndroidNotificationHelper::GetState().mainActivity = false;
    engine::LogCapture log;
    AndroidNotificationHelper::RequestNotification();
    AndroidNotificationHelper::RequestPermissions();
    EXPECT_EQ(Requests(), 0u);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(AndroidNotificationHelper::GetState().countRequestNotification, 0)
        << "the counter still restarts";
}

TEST(AndroidNotificationHelperTest, EachRuntimeStartsWithAFreshCounter) {
    {
        engine::testing::TestRuntime first;
        AndroidNotificationHelper::Init();
        AndroidNotificationHelper::RequestNotification();
    }
    engine::testing::TestRuntime second;
    AndroidNotificationHelper::Init();
    AndroidNotificationHelper::RequestNotification();
    // Needs both a fresh counter and a fresh journal. A counter carried over would make this the
    // second visit and give 0; a journal carried over would give 2.
    EXPECT_EQ(Requests(), 1u) << "the first visit of a launch asks";
}

}  // namespace
