#pragma once

namespace services {

/// The tracking decision of the remote ad-config switch, which lives in the ad layer above:
/// it reports here, and the analytics gate reads it. Main thread; one per runtime.
class RemoteTrackingSwitch {
public:
    /// `isUseDefault`: the alternate ad configuration is in force; `isEnableTracking`: analytics
    /// stays on with it.
    static void Set(bool isUseDefault, bool isEnableTracking);
    /// Not switched, or switched with tracking kept on.
    static bool IsCanTracking();
};

}  // namespace services
