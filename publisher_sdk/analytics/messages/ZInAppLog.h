/*
 * Declares the purchase message, whose constructor fills every field and whose WriteOwn turns them
 * into JSON.
 */
#pragma once

#include <string>

#include "publisher_sdk/analytics/messages/BaseZorvanLog.h"

namespace publisher_sdk {

/// A purchase, with the player's purchase totals.
class ZInAppLog : public BaseZorvanLog {
public:
    ZInAppLog(std::string productId, std::string currencyCode, double localPrice,
              std::string transactionId, std::string purchaseToken, std::string where,
              int currentLevel = 0);

    std::string productId;
    std::string where;
    /// localizedPrice as "0.00".
    std::string price;
    std::string currencyCode;
    // Negative input becomes 0. This is declared after price, so price is computed in the
    // constructor's body, once this value is set.
    double localizedPrice;
    std::string isoCurrencyCode;
    std::string transactionId;
    std::string purchaseToken;
    int currentLevel;
    double inAppLtv = 0;
    // Copied from the stored totals together with inAppLtv and ltvIsoCurrencyCode.
    double maxInApp = 0;
    std::string ltvIsoCurrencyCode;

    std::string Event() const override { return "z_sdk_in_app_data"; }

protected:
    void WriteOwn(LogWriter& json) const override;
};

}  // namespace publisher_sdk
