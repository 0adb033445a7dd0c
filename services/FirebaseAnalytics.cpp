/*
 * Turns the game's events and ad revenue into vendor events. Init() has to come first: its
 * dependency check answers on another thread, sets isInited and starts the remote configuration. A
 * logging call then passes CheckInited(), builds its parameters inside Guarded() and goes through
 * Send(), which reports broken limits before the vendor gets the event. Plain-name events and ad
 * revenue are also passed on to GameAnalyticsController and MMPAdRevenueReporter respectively.
 */
#include "services/FirebaseAnalytics.h"

#include <exception>
#include <optional>

#include "core/FloatText.h"
#include "core/HLog.h"
#include "engine/core/Log.h"
#include "publisher_sdk/analytics/consent/ZorvanUMP.h"
#include "publisher_sdk/core/data/ZDeviceInfoRepo.h"
#include "services/AnalyticsEventRules.h"
#include "services/FirebaseRemoteConfigProvider.h"
#include "services/GameAnalyticsController.h"
#include "services/MMPAdRevenueReporter.h"
#include "services/RemoteTrackingSwitch.h"

namespace services {

namespace {

platform::AnalyticsService& Vendor() {
    return platform::AnalyticsService::Get();
}

/// Runs a logging step; analytics must never raise into the game.
template <class F>
void Guarded(F&& step) {
    // An exception ends the step where it is: when Send() throws, the calls after it in that step
    // are skipped.
    try {
        step();
    } catch (const std::exception& e) {
        core::HLog::LogError(e.what());
    }
}

}  // namespace

void FirebaseAnalytics::Awake() {
    publisher_sdk::ZorvanUMP::ShowConsentForm([](bool) {}, [] {}, [] {});
}

void FirebaseAnalytics::Init() {
    core::HLog::Log("Init firebase analytics!");
    std::function<void()> startRemote;
    // Fetched here, so the callback on the vendor's thread works with captured copies instead of
    // looking up the provider or the device data.
    if (const auto* remote = FirebaseRemoteConfigProvider::Instance()) {
        startRemote = remote->InitHandle();
    }
    const std::string deviceId = publisher_sdk::ZDeviceInfoRepo::Get().DeviceId;
    auto life = lifeline_.handle();
    Vendor().CheckAndFixDependenciesAsync(
        [this, life, startRemote, deviceId](platform::DependencyStatus status) {
            // The vendor's thread: only atomics, the thread-safe vendors and the log.
            life.Run([&] {
                if (status != platform::DependencyStatus::Available) {
                    core::HLog::LogError("Could not resolve all Firebase dependencies: " +
                                         std::string(platform::DependencyStatusName(status)));
                    return;
                }
                Vendor().SetUserId(deviceId);
                // Set after the user id, because this flag opens the gate: events logged from then
                // on find the id in place.
                isInited = true;
                if (startRemote) {
                    startRemote();
                } else {
                    engine::Log::Error("No remote config provider to start");
                }
                core::HLog::Log("Init firebase analytics success...");
            });
        });
}

bool FirebaseAnalytics::CheckInited() const {
    // Comes first so that switched-off tracking stays silent; only a vendor that is not ready is
    // logged as an error.
    if (!RemoteTrackingSwitch::IsCanTracking()) return false;
    if (!isInited) core::HLog::LogError("Firebase is not inited!");
    return isInited;
}

void FirebaseAnalytics::Send(const std::string& name,
                             std::vector<platform::EventParameter> parameters) const {
    // Problems are only reported and the event is still sent: a 41-character name adds an error
    // line and changes nothing in the call.
    for (const std::string& problem : AnalyticsEventRules::Problems(name, parameters)) {
        engine::Log::Error("Analytics event '" + name + "' would be lost: " + problem);
    }
    Vendor().LogEvent(name, std::move(parameters));
}

void FirebaseAnalytics::LogEvent(const std::string& eventName) {
    if (!CheckInited()) return;
    Guarded([&] {
        core::HLog::Log("Log Event: " + eventName);
        Send(eventName, {});
        // This overload alone also calls LogByMMP(), with the prefixed name as event, key and
        // value: "win" becomes "af_win" with {af_win: af_win}. Without a controller just this part
        // is skipped.
        if (auto* controller = GameAnalyticsController::Instance()) {
            const std::string mmp = "af_" + eventName;
            controller->LogByMMP(mmp, {{mmp, mmp}});
        }
    });
}

void FirebaseAnalytics::LogEvent(const std::string& eventName, int64_t value) {
    if (!CheckInited()) return;
    Guarded([&] {
        core::HLog::Log("Log Event: " + eventName + " - " + std::to_string(value));
        Send(eventName, {{"EventValue", value}});
    });
}

void FirebaseAnalytics::LogEvent(const std::string& eventName, double value) {
    if (!CheckInited()) return;
    Guarded([&] {
        // Narrowed to float for the log line only; the event below carries the full double.
        core::HLog::Log("Log Event: " + eventName + " - " +
                        core::FloatText(static_cast<float>(value)));
        Send(eventName, {{"EventValue", value}});
    });
}

void FirebaseAnalytics::LogEvent(const std::string& eventName, const std::string& value) {
    if (!CheckInited()) return;
    Guarded([&] {
        core::HLog::Log("Log Event: " + eventName + " - " + value);
        Send(eventName, {{"EventValue", value}});
    });
}

void FirebaseAnalytics::LogEvent(const std::string& eventName,
                                 const std::map<std::string, std::any>& values) {
    // A map iterates in key order, so parameters added as "b", "a" are sent as "a", "b".
    LogEvent(eventName, EventValues(values.begin(), values.end()));
}

void FirebaseAnalytics::LogEvent(const std::string& eventName, const EventValues& values) {
    if (!CheckInited()) return;
    Guarded([&] {
        std::vector<platform::EventParameter> parameters;
        for (const auto& [name, value] : values) {
            // An unsupported value costs only its own parameter. The limits are checked on what is
            // left: 26 values with one dropped make 25, which is within MaxParameters.
            if (auto converted = ToEventValue(value)) {
                parameters.push_back({name, std::move(*converted)});
            } else {
                engine::Log::Error("Analytics event '" + eventName + "': parameter '" + name +
                                   "' has a type analytics cannot carry; dropped");
            }
        }
        core::HLog::Log("Log events:\n");
        Send(eventName, std::move(parameters));
    });
}

// any_cast matches the stored type exactly and never converts, so int, long and long long each
// need a line even where two have the same size. A string literal arrives as const char*. A type
// without a line, such as short or unsigned long, gives nullopt and the caller drops it.
std::optional<platform::EventValue> FirebaseAnalytics::ToEventValue(const std::any& value) {
    if (const auto* s = std::any_cast<std::string>(&value)) return *s;
    if (const auto* c = std::any_cast<const char*>(&value)) return std::string(*c);
    if (const auto* b = std::any_cast<bool>(&value)) return std::string(*b ? "true" : "false");
    if (const auto* i = std::any_cast<int>(&value)) return int64_t{*i};
    if (const auto* l = std::any_cast<long>(&value)) return int64_t{*l};
    if (const auto* ll = std::any_cast<long long>(&value)) return int64_t{*ll};
    if (const auto* u = std::any_cast<unsigned>(&value)) return int64_t{*u};
    if (const auto* f = std::any_cast<float>(&value)) return double{*f};
    if (const auto* d = std::any_cast<double>(&value)) return *d;
    return std::nullopt;
}

void FirebaseAnalytics::LogRevenueIS(const platform::ImpressionData* impressionData) {
    // Evaluated before the null test, so a vendor that is not ready is logged even when there is
    // no data.
    const bool gate = CheckInited();
    // A missing revenue stops the report, while a reported 0.0 still goes out.
    if (impressionData == nullptr || !gate || !impressionData->revenue) return;
    Guarded([&] {
        const double revenue = *impressionData->revenue;
        Send("ad_impression", {{"ad_platform", std::string("ironSource")},
                               {"ad_source", impressionData->adNetwork},
                               {"ad_unit_name", impressionData->instanceName},
                               {"ad_format", impressionData->adUnit},
                               {"currency", std::string("USD")},
                               {"value", revenue}});
        MMPAdRevenueReporter::Instance().LogRevenue(revenue, "USD", impressionData->adNetwork,
                                                    impressionData->adUnit,
                                                    impressionData->placement);
        core::HLog::Log("Loge Revenue: " + impressionData->ToString());
    });
}

void FirebaseAnalytics::LogRevenueAdmob(const platform::AdValue* adValue,
                                        const std::string& format) {
    // The same tracking gate as the first network: a switch that turns tracking off turns it
    // off for every network's revenue.
    if (adValue == nullptr || !CheckInited()) return;
    Guarded([&] {
        // Double precision: single precision already misstates amounts of a few micros.
        const double value = static_cast<double>(adValue->Value) / 1e6;
        // Value counts millionths: 2500 is sent as 0.0025.
        Send("ad_impression", {{"ad_source", std::string("admob")},
                               {"ad_format", format},
                               {"currency", std::string("USD")},
                               {"value", value}});
        MMPAdRevenueReporter::Instance().LogRevenue(value, "USD", "Admob", "default", format);
        core::HLog::Log("Loge Revenue: " + adValue->ToString());
    });
}

}  // namespace services
