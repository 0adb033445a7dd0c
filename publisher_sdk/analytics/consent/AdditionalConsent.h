#pragma once

#include <string_view>

namespace publisher_sdk {

/// The IAB additional-consent text, "2~1.35.2878~dv.9.21": a version, then the ids of the ad
/// technology providers that have consent, separated by dots, then optionally the ids that were
/// only disclosed. An id has consent when it is one of the consented ids exactly: "12878" is
/// not "2878", and a disclosed id has no consent.
bool HasAdditionalConsent(std::string_view addtlConsent, std::string_view providerId);

}  // namespace publisher_sdk
