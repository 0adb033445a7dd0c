/*
 * Turns game moments into named analytics events with parameters and hands them to the analytics
 * component. The Log methods build a name and values and pass them to Event, which asks Sink for
 * the component and drops the event when there is none. Completing a level also reports to the
 * publisher tracker, which comes back here for the play time, so StartLogLevelTime has to run
 * first for that duration to be more than 0. The revenue conversion stands apart: it only computes
 * text and sends nothing.
 */
#include "services/GameAnalyticsController.h"

#include <charconv>
#include <cstdio>

#include "core/GameUltilities.h"
#include "core/HLog.h"
#include "services/ZorvanEventTracker.h"

namespace services {

namespace {

int32_t Clock() {
    return core::GameUltilities::Instance().GetCurrentTimeStamp();
}

}  // namespace

std::string GameAnalyticsController::TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// A component wired in the scene wins; the lookup on the same object only fills an empty
// reference. Without either, the controller stays usable and each event is dropped in Sink with
// its own error line.
void GameAnalyticsController::PostAwake() {
    if (!_analytics) _analytics = engine::Ref<FirebaseAnalytics>(GetComponent<FirebaseAnalytics>());
    if (_analytics) {
        _analytics->Init();
    } else {
        core::HLog::LogError("GameAnalyticsController has no analytics component");
    }
}

FirebaseAnalytics* GameAnalyticsController::Sink(const std::string& eventName) const {
    FirebaseAnalytics* sink = _analytics.Get();
    if (sink == nullptr) {
        core::HLog::LogError("No analytics component: event " + eventName + " dropped");
    }
    return sink;
}

void GameAnalyticsController::Event(const std::string& name, const EventValues& values) {
    FirebaseAnalytics* sink = Sink(name);
    if (sink == nullptr) return;
    if (values.empty()) {
        sink->LogEvent(name);
    } else {
        sink->LogEvent(name, values);
    }
}

void GameAnalyticsController::LogEvent(const std::string& eventName) {
    Event(eventName);
}

void GameAnalyticsController::StartLogLevelTime() {
    StartLevelTimeStamp = Clock();
    // A separate flag marks the start, so no stamp value has to double as "not started". It stays
    // set, and a later start just moves the stamp.
    levelTimeStarted_ = true;
}

int32_t GameAnalyticsController::GetPlayTimeDuration() const {
    // Without a start the clock's raw value would pass for a duration of decades.
    if (!levelTimeStarted_) return 0;
    return Clock() - StartLevelTimeStamp;
}

void GameAnalyticsController::LogLevelStart(int level, const std::string& mode) {
    // The level goes out twice, as a parameter and inside a name: level 5 gives "level_start" with
    // level 5, then "level_start_05".
    Event("level_start", {{"level", int64_t{level}}, {"mode", mode}});
    Event("level_start_" + TwoDigits(level));
}

void GameAnalyticsController::LogLevelComplete(int level, int64_t timeplayed,
                                               const std::string& mode) {
    Event("level_complete",
          {{"level", int64_t{level}}, {"mode", mode}, {"timeplayed", timeplayed}});
    Event("level_complete_" + TwoDigits(level));
    // The tracker takes its duration from GetPlayTimeDuration, not from `timeplayed`, so the two
    // reports agree only if the caller measured the same span.
    ZorvanEventTracker::LogLevel(level, publisher_sdk::LevelStatus::Pass);
    LogModePlayed(mode, timeplayed);
}

void GameAnalyticsController::LogModePlayed(const std::string& modeName, int64_t timePlayed) {
    Event("play_mode", {{"mode", modeName}, {"timeplayed", timePlayed}});
    Event("play_mode_" + modeName);
}

void GameAnalyticsController::LogLevelPlay(int levelNumber) {
    Event("checkpoint_" + TwoDigits(levelNumber));
}

void GameAnalyticsController::LogLevelFail(int level) {
    // The number is not padded here: level 5 gives "level_fail_5", while the start event gives
    // "level_start_05".
    Event("level_fail_" + std::to_string(level));
}

void GameAnalyticsController::LogEarnCurrency(const std::string& name, int64_t value,
                                              const std::string& source) {
    Event("earn_virtual_currency",
          {{"virtual_currency_name", name}, {"value", value}, {"source", source}});
}

void GameAnalyticsController::LogSpendCurrency(const std::string& name, int64_t value,
                                               const std::string& item_name) {
    Event("spend_virtual_currency",
          {{"virtual_currency_name", name}, {"value", value}, {"item_name", item_name}});
}

void GameAnalyticsController::LogByMMP(const std::string&,
                                       const std::map<std::string, std::string>&) {}

std::string GameAnalyticsController::GetAppsflyerRevenue(double amount) const {
    // Decimal arithmetic, so 1.5 gives "0.945" and not a binary neighbour of it: the digits of
    // the shortest text of the amount times 63, with two more decimal places.
    char buffer[64];
    // Fixed format without a precision writes the shortest digits that read back as the same
    // double and no exponent, so the steps below meet only a sign, digits and one point. An amount
    // whose text exceeds the buffer answers "0".
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, amount, std::chars_format::fixed);
    if (ec != std::errc()) return "0";
    std::string text(buffer, end);
    // The sign is set aside so that padding zeros can go in front of the digits; it returns at the
    // end unless the product is zero.
    bool negative = !text.empty() && text[0] == '-';
    if (negative) text.erase(0, 1);
    size_t dot = text.find('.');
    int scale = dot == std::string::npos ? 0 : static_cast<int>(text.size() - dot - 1);
    if (dot != std::string::npos) text.erase(dot, 1);
    // Sixteen digits times 63 stay below 6.3e17, well inside int64_t. Longer texts take the
    // floating-point path, which prints six decimals.
    if (text.size() > 16) return std::to_string(amount * 0.63);  // beyond exact digits anyway
    // For 1.5 the text is "15" with scale 1; 15 times 63 is 945 and the scale becomes 3. One zero
    // in front gives "0945", and the point three places from the end gives "0.945". Trailing zeros
    // stay: 100 gives "63.00".
    int64_t digits = std::stoll(text) * 63;
    scale += 2;
    std::string product = std::to_string(digits);
    if (static_cast<int>(product.size()) <= scale) {
        product.insert(0, static_cast<size_t>(scale) - product.size() + 1, '0');
    }
    product.insert(product.size() - static_cast<size_t>(scale), ".");
    return (negative && digits != 0 ? "-" : "") + product;
}

}  // namespace services
