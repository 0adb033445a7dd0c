#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tools::devserver {

/// Server-side rejections of single messages: a batch reply lists them under "errors" and counts
/// them in "failCount"; a single-message reply carries the exception text instead of the
/// accepted line. Thread-safe.
class MessageErrors {
public:
    struct Rule {
        std::string event;  ///< empty: any event
        std::string uuid;   ///< empty: any uuid
        std::string exception = "rejected by the dev server";
        int count = 1;
    };

    void Add(Rule rule);
    /// The exception text for a message, consuming one use of the first rule that matches it.
    std::optional<std::string> Take(const std::string& event, const std::string& uuid);
    void Clear();

private:
    std::mutex mutex_;
    std::vector<Rule> rules_;
};

}  // namespace tools::devserver
