#pragma once

namespace platform {

/// Switches of the simulated ad SDK that other vendors' flows set. One per runtime; any thread.
class MobileAdsOptions {
public:
    /// Ad events are raised on the main thread instead of the SDK's own.
    static void SetRaiseAdEventsOnMainThread(bool onMain);
    static bool RaiseAdEventsOnMainThread();
};

}  // namespace platform
