#pragma once

#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

namespace platform {

/// Simulates the phone's secure settings id and advertising-id service. A desktop has
/// neither, so both start empty; tests set them or make the service unavailable, in which
/// case the calls throw like a missing service would. One per runtime: a new runtime starts
/// with the desktop defaults.
class PlayServices {
public:
    /// The current runtime's services; any thread.
    static PlayServices& Get();

    /// The secure-settings device id; empty when the device has none.
    std::string AndroidId();
    /// The advertising id; throws std::runtime_error when the service is unavailable.
    std::string AdvertisingId();

    void SetAndroidId(std::string id);
    void SetAdvertisingId(std::string id);
    void SetAvailable(bool available);
    int AdvertisingIdCalls() const;

private:
    mutable std::mutex mutex_;
    std::string androidId_;
    std::string advertisingId_;
    bool available_ = true;
    int advertisingIdCalls_ = 0;
};

}  // namespace platform
