#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/SingletonDontDestroyMono.h"

namespace ads {

/// The only ad entry point of the screens: every request carries a placement text. The ad
/// networks are null until their simulators exist; with `IsDisableAds` (the default here) this is
/// the no-ad build: nothing is shown and rewards are granted at once. Without it, what would
/// have been shown goes to the service recorder's ads sink and no reward ever arrives, as when
/// no video is available.
class GameServicesController : public core::SingletonDontDestroyMono<GameServicesController> {
public:
    bool IsDisableAds = true;
    bool isLoadRewardCalled = false;
    /// Seconds on the facade clock.
    int64_t nextTimeShowInterstitial = 0;
    bool isPreloadedReward = false;

    /// Local wall-clock seconds since 1970, truncated to 32 bits.
    int32_t GetCurrentTimeStamp() const;

    /// False while the pacing window is closed; true otherwise, even when nothing is shown.
    bool ShowInterstitial(const std::string& place);
    void SetNextTimeShowInterstitial();
    void SetDelayInterFirstTime();
    void SetIntervalShowInter(int64_t value);

    void ShowBanner(const std::string& place, bool isIgnoreCappingTime);
    void HideBanner();
    void ShowMREC(const std::string& place);
    void HideNative();

    /// The caller sees the raw result.
    void ShowReward(std::function<void(bool)> onClose, const std::string& place);
    /// The callback runs only when the reward was earned.
    void ShowReward(std::function<void()> onClose, const std::string& place);
    /// Asks the network for a rewarded video on the first call of the run only.
    void LoadReward();

protected:
    void PostStart() override;
};

}  // namespace ads
