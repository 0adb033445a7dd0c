/*
 * Cuts the text down to the section between the first two tildes and compares its dot-separated
 * ids whole; text without a tilde is searched from its start.
 */
#include "publisher_sdk/analytics/consent/AdditionalConsent.h"

namespace publisher_sdk {

bool HasAdditionalConsent(std::string_view addtlConsent, std::string_view providerId) {
    if (providerId.empty()) return false;
    std::string_view ids = addtlConsent;
    if (const auto tilde = ids.find('~'); tilde != std::string_view::npos) {
        ids = ids.substr(tilde + 1);
        if (const auto next = ids.find('~'); next != std::string_view::npos) {
            ids = ids.substr(0, next);
        }
    }
    while (!ids.empty()) {
        const auto dot = ids.find('.');
        // With no dot left, substr takes the rest, so the last id is compared too.
        if (ids.substr(0, dot) == providerId) return true;
        if (dot == std::string_view::npos) break;
        ids = ids.substr(dot + 1);
    }
    return false;
}

}  // namespace publisher_sdk
