/*
 * Records ad requests from the screens as events and named calls; no real ad is loaded or shown by
 * this code. Interstitials are paced by one shared deadline, nextTimeShowInterstitial:
 * ShowInterstitial compares it with the clock and three setters replace it. Showing does not move
 * the deadline, so a setter has to be called to start the next wait. Banner, MREC and reward
 * requests ignore pacing and, with IsDisableAds set, end before anything is tracked.
 */
#include "ads/GameServicesController.h"

#include "core/GameUltilities.h"
#include "core/HLog.h"
#include "engine/core/Application.h"
#include "services/FirebaseRemoteConfigProvider.h"
#include "services/GameAnalyticsController.h"
#include "services/ServiceRecorder.h"
#include "services/ZorvanEventTracker.h"

namespace ads {

namespace {

using services::FirebaseRemoteConfigProvider;
using services::ServiceRecorder;

// An event goes to one place only: the analytics controller when it has an instance, otherwise the
// service recorder under the same name.
void LogAnalytics(const std::string& name) {
    if (auto* analytics = services::GameAnalyticsController::Instance()) {
        analytics->LogEvent(name);
    } else {
        ServiceRecorder::Record(ServiceRecorder::Analytics, name);
    }
}

/// Stands in for the mediation core and the networks: records what would have been asked.
void Network(const std::string& call, const std::string& place = {}) {
    if (place.empty()) {
        ServiceRecorder::Record(ServiceRecorder::Ads, call);
    } else {
        ServiceRecorder::Record(ServiceRecorder::Ads, call, {{"place", place}});
    }
}

// Takes a pointer to one of the provider's getters, so both remote intervals share a single null
// check. The fallback covers a missing provider only; a value the provider returns is used as it
// is, even zero.
int64_t Interval(int64_t (FirebaseRemoteConfigProvider::*read)() const, int64_t fallback) {
    const FirebaseRemoteConfigProvider* provider = FirebaseRemoteConfigProvider::Instance();
    return provider != nullptr ? (provider->*read)() : fallback;
}

}  // namespace

void GameServicesController::PostStart() {
    // The platform log stays on: with null networks it is the only trace of what an ad did.
    engine::Application::SetTargetFrameRate(60);
}

// Callers here hold the result or add to it as int64_t, so a deadline computed from it does not
// wrap at 32 bits.
int32_t GameServicesController::GetCurrentTimeStamp() const {
    return core::GameUltilities::Instance().GetCurrentTimeStamp();
}

bool GameServicesController::ShowInterstitial(const std::string& place) {
    int64_t now = GetCurrentTimeStamp();
    // The deadline itself already counts as open. With a deadline of 1000, a call at 990 logs a
    // wait of 10 and returns false, while a call at 1000 goes on.
    if (now < nextTimeShowInterstitial) {
        core::HLog::Log("ShowAdInterstitial Wait: " +
                        std::to_string(nextTimeShowInterstitial - now));
        return false;
    }
    // Both events are sent before IsDisableAds is looked at, so the no-ad build still reports the
    // interstitials it would have reached.
    LogAnalytics("inters_ad_logic");
    services::ZorvanEventTracker::LogAds(publisher_sdk::AdType::Interstitial, place);
    core::HLog::Log("<color=yellow>Inter ad show up!</color>");
    if (!IsDisableAds) Network("ShowUILoadingAds", place);
    return true;
}

// Counts from now, not from the previous deadline: at 1000 with no provider the next interstitial
// is allowed from 1020.
void GameServicesController::SetNextTimeShowInterstitial() {
    nextTimeShowInterstitial =
        GetCurrentTimeStamp() + Interval(&FirebaseRemoteConfigProvider::interval_inter_ad, 20);
}

void GameServicesController::SetDelayInterFirstTime() {
    nextTimeShowInterstitial =
        GetCurrentTimeStamp() +
        Interval(&FirebaseRemoteConfigProvider::delay_show_inter_first_play, 30);
}

// Replaces whatever wait was pending. Zero or a negative value opens the window at once.
void GameServicesController::SetIntervalShowInter(int64_t value) {
    nextTimeShowInterstitial = GetCurrentTimeStamp() + value;
}

void GameServicesController::ShowBanner(const std::string& place, bool isIgnoreCappingTime) {
    if (IsDisableAds) return;
    services::ZorvanEventTracker::LogAds(publisher_sdk::AdType::Banner, place);
    if (FirebaseRemoteConfigProvider::ReadBool("is_enable_collapsible_banner")) {
        Network("HideBanner");
        // The null AdMob controller refuses every collapsible banner, as an open capping window
        // would; the ironSource banner stands in.
        Network(isIgnoreCappingTime ? "CreateCollapsibleBanner(ignore capping)"
                                    : "CreateCollapsibleBanner",
                place);
    }
    Network("DestroyBannerView");
    Network("ShowBanner", place);
}

void GameServicesController::HideBanner() {
    if (IsDisableAds) return;
    // With the flag on, ShowBanner asks for a collapsible banner as well as the plain one, so
    // hiding has to take down both kinds.
    if (FirebaseRemoteConfigProvider::ReadBool("is_enable_collapsible_banner")) {
        Network("DestroyBannerView");
    }
    Network("HideBanner");
}

void GameServicesController::ShowMREC(const std::string& place) {
    if (IsDisableAds) return;
    services::ZorvanEventTracker::LogAds(publisher_sdk::AdType::Banner, place);
    if (FirebaseRemoteConfigProvider::ReadBool("is_enable_collapsible_banner") &&
        FirebaseRemoteConfigProvider::ReadBool("is_switch_mrec_to_collapsible")) {
        Network("CreateCollapsibleBanner", place);
    }
    HideBanner();
    Network("ShowMREC", place);
}

void GameServicesController::HideNative() {
    if (IsDisableAds) return;
    if (FirebaseRemoteConfigProvider::ReadBool("is_enable_collapsible_banner") &&
        FirebaseRemoteConfigProvider::ReadBool("is_switch_mrec_to_collapsible")) {
        Network("DestroyBannerView");
    }
    Network("HideMREC");
}

void GameServicesController::ShowReward(std::function<void(bool)> onClose,
                                        const std::string& place) {
    // The disabled build grants the reward synchronously: onClose runs before this call returns,
    // so the caller's state must be ready by then.
    if (IsDisableAds) {
        if (onClose) onClose(true);
        return;
    }
    services::ZorvanEventTracker::LogAds(publisher_sdk::AdType::Reward, place);
    LogAnalytics("reward_ad_logic");
    // No video is ever available from the null network: it only starts a load.
    Network("ShowReward", place);
}

void GameServicesController::ShowReward(std::function<void()> onClose, const std::string& place) {
    if (IsDisableAds) {
        if (onClose) onClose();
        return;
    }
    // Adapts the plain callback to the bool overload, dropping a false result. The lambda copies
    // onClose, so it does not depend on this call's parameter staying alive.
    ShowReward(std::function<void(bool)>([onClose](bool earned) {
                   if (earned && onClose) onClose();
               }),
               place);
}

void GameServicesController::LoadReward() {
    // The flag is set before the request and nothing in this class clears it, so later calls do
    // nothing whatever became of the first load.
    if (isPreloadedReward) return;
    isPreloadedReward = true;
    Network("LoadReward");
}

}  // namespace ads
