/*
 * Checks an event against the analytics limits and returns what breaks them as readable text; the
 * event itself is left unchanged. Problems() runs NameProblems() on the event name and on each
 * parameter name, and adds its own checks of parameter count and text length, so one event can
 * yield several entries.
 */
#include "services/AnalyticsEventRules.h"

#include <cctype>

namespace services {

namespace {

bool IsLetter(char c) {
    // The cast matters: isalpha() is undefined for a negative char, which bytes above 127 can be.
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

}  // namespace

std::vector<std::string> AnalyticsEventRules::NameProblems(const std::string& name,
                                                           const char* what) {
    std::vector<std::string> problems;
    const std::string quoted = std::string(what) + " '" + name + "'";
    if (name.empty()) {
        problems.push_back(std::string(what) + " is empty");
        // Stops here because name.front() below must not be called on an empty string.
        return problems;
    }
    if (name.size() > MaxNameLength) {
        problems.push_back(quoted + " is longer than " + std::to_string(MaxNameLength) +
                           " characters");
    }
    if (!IsLetter(name.front())) problems.push_back(quoted + " does not start with a letter");
    for (char c : name) {
        if (!IsNameChar(c)) {
            problems.push_back(quoted + " has characters other than letters, digits and '_'");
            // One entry is enough however many characters are wrong: "1-a-b" gives this once, plus
            // the entry for its first character.
            break;
        }
    }
    for (const char* prefix : {"firebase_", "google_", "ga_"}) {
        // rfind() from position 0 matches only at the start: "ga_level" is caught, "mega_level" is
        // not.
        if (name.rfind(prefix, 0) == 0) {
            problems.push_back(quoted + " uses the reserved prefix '" + prefix + "'");
        }
    }
    return problems;
}

std::vector<std::string> AnalyticsEventRules::Problems(
    const std::string& name, const std::vector<platform::EventParameter>& parameters) {
    std::vector<std::string> problems = NameProblems(name, "event name");
    if (parameters.size() > MaxParameters) {
        problems.push_back(std::to_string(parameters.size()) + " parameters, more than " +
                           std::to_string(MaxParameters));
    }
    for (const auto& parameter : parameters) {
        for (auto& p : NameProblems(parameter.name, "parameter name")) {
            problems.push_back(std::move(p));
        }
        if (const auto* text = std::get_if<std::string>(&parameter.value);
            text != nullptr && text->size() > MaxTextValueLength) {
            problems.push_back("text of parameter '" + parameter.name + "' is longer than " +
                               std::to_string(MaxTextValueLength) + " characters");
        }
    }
    return problems;
}

}  // namespace services
