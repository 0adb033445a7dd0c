/*
 * Formats an ad's earnings as text, printing the integer amount unscaled: a Value of 1500000 in
 * USD reads 1500000, not 1.5.
 */
#include "platform/mobile_ads/AdValue.h"

namespace platform {

namespace {
const char* PrecisionName(AdValue::PrecisionType precision) {
    switch (precision) {
        case AdValue::PrecisionType::Estimated:
            return "Estimated";
        case AdValue::PrecisionType::PublisherProvided:
            return "PublisherProvided";
        case AdValue::PrecisionType::Precise:
            return "Precise";
        case AdValue::PrecisionType::Unknown:
            break;
    }
    // Reached by Unknown and by any value outside the enumerators.
    return "Unknown";
}
}  // namespace

std::string AdValue::ToString() const {
    return "Value: " + std::to_string(Value) + ", CurrencyCode: " + CurrencyCode +
           ", Precision: " + PrecisionName(Precision);
}

}  // namespace platform
