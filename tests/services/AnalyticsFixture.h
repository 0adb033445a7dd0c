#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "platform/analytics/AnalyticsService.h"
#include "services/FirebaseAnalytics.h"
#include "services/GameAnalyticsController.h"
#include "tests/publisher_sdk/core/ScratchDataFolder.h"
#include "tests/services/ServiceTestSupport.h"

namespace vendor_test {

/// The analytics pair as the start scene holds it, started against the simulated vendor.
class AnalyticsFixture {
public:
    AnalyticsFixture() {
        engine::GameObject& object = vendors.rt.Create("GameAnalyticsController");
        sink = object.AddComponent<services::FirebaseAnalytics>().Get();
        controller = object.AddComponent<services::GameAnalyticsController>().Get();
        vendors.Steps(2);
    }

    std::vector<platform::AnalyticsEvent> Events() const {
        return platform::AnalyticsService::Get().Events();
    }
    std::vector<std::string> Names() const {
        return platform::AnalyticsService::Get().EventNames();
    }

    // The consent flow that the sink starts reads the SDK's data file: keep it in a scratch
    // folder.
    publisher_sdk::testing::ScratchDataFolder data;
    ServiceRuntime vendors;
    services::FirebaseAnalytics* sink = nullptr;
    services::GameAnalyticsController* controller = nullptr;
};

}  // namespace vendor_test
