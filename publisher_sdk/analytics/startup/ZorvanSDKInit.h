#pragma once

#include "publisher_sdk/analytics/startup/IZInit.h"

namespace publisher_sdk {

/// Marks the SDK's own part of start-up; waits one frame.
class ZorvanSDKInit : public IZInit {
public:
    engine::Routine Init() override;
};

}  // namespace publisher_sdk
