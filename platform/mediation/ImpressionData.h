#pragma once

#include <optional>
#include <string>

namespace platform {

/// The mediation's record of one shown ad, with its revenue when the network reported one.
struct ImpressionData {
    std::string auctionId;
    std::string adUnit;
    std::string country;
    std::string adNetwork;
    std::string instanceName;
    std::string placement;
    std::optional<double> revenue;
    std::string precision;

    /// The record as the mediation prints it.
    std::string ToString() const;
};

}  // namespace platform
