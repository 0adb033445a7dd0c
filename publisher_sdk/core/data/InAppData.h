#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace publisher_sdk {

/// Purchase totals. Amounts are doubles: the currency's minor units are not known here.
struct InAppData {
    double total = 0;
    double max = 0;
    int count = 0;
    std::string isoCurrencyCode = "unknown";
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(InAppData, total, max, count, isoCurrencyCode)

}  // namespace publisher_sdk
