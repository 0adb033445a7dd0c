/*
 * Queues rejection rules for single messages under one mutex; Take hands out the text of the first
 * match and counts it down.
 */
#include "tools/devserver/MessageErrors.h"

#include <algorithm>
#include <utility>

namespace tools::devserver {

void MessageErrors::Add(Rule rule) {
    // A count of zero would be decremented past zero in Take and the rule would never be erased.
    if (rule.count <= 0) return;
    std::lock_guard lock(mutex_);
    rules_.push_back(std::move(rule));
}

std::optional<std::string> MessageErrors::Take(const std::string& event, const std::string& uuid) {
    std::lock_guard lock(mutex_);
    // Both filters must pass, so a rule with neither event nor uuid matches any message.
    const auto rule = std::find_if(rules_.begin(), rules_.end(), [&](const Rule& candidate) {
        return (candidate.event.empty() || candidate.event == event) &&
               (candidate.uuid.empty() || candidate.uuid == uuid);
    });
    if (rule == rules_.end()) return std::nullopt;
    // Copied first, since the rule may be erased on the next line.
    std::string exception = rule->exception;
    if (--rule->count == 0) rules_.erase(rule);
    return exception;
}

void MessageErrors::Clear() {
    std::lock_guard lock(mutex_);
    rules_.clear();
}

}  // namespace tools::devserver
