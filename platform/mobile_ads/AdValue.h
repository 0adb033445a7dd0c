#pragma once

#include <cstdint>
#include <string>

namespace platform {

/// What the ad network reports when an ad earns: the amount in millionths of the currency.
struct AdValue {
    enum class PrecisionType { Unknown, Estimated, PublisherProvided, Precise };

    int64_t Value = 0;
    std::string CurrencyCode = "USD";
    PrecisionType Precision = PrecisionType::Unknown;

    /// "Value: 1234, CurrencyCode: USD, Precision: Precise"
    std::string ToString() const;
};

}  // namespace platform
