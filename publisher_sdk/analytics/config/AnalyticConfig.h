#pragma once

#include "publisher_sdk/analytics/config/ZorvanConfig.h"

namespace publisher_sdk {

/// The warehouse switches of the A/B configuration.
class AnalyticConfig : public ZorvanConfig {
public:
    /// Nothing is posted, single messages or batches; queued messages wait.
    bool zCoreAnalyticShouldNotSendLogToServer = false;
    /// Action messages (other than the app's stop) are queued only when on.
    bool zCoreAnalyticActionLogEnable = false;

protected:
    void ReadFrom(const ConfigMap& configs) override;
};

/// The analytics switches in effect.
class AnalyticConfigs {
public:
    /// Any thread.
    static AnalyticConfig Instance();
    /// Start-up hook after the first scene: takes the new switches after each pull.
    static void AssignEvent();
};

}  // namespace publisher_sdk
