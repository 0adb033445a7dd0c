/*
 * Builds the message of a purchase from the store's values and the player's purchase totals. The
 * constructor first settles the price and currency, then derives price and isoCurrencyCode from
 * them, and last copies the totals; WriteOwn writes the fields as they then stand.
 */
#include "publisher_sdk/analytics/messages/ZInAppLog.h"

#include <cstdio>
#include <utility>

#include "engine/core/Log.h"
#include "publisher_sdk/core/data/ZPlayerInfoRepo.h"

namespace publisher_sdk {

namespace {

std::string TwoDecimals(double amount) {
    // snprintf with "%.2f" follows the C locale, which is invariant here.
    char text[64];
    // Rounds to two places, so 4.999 becomes "5.00"; the size argument keeps a huge amount inside
    // the buffer by cutting its text.
    std::snprintf(text, sizeof(text), "%.2f", amount);
    return text;
}

}  // namespace

ZInAppLog::ZInAppLog(std::string product, std::string currency, double localPrice,
                     std::string transaction, std::string token, std::string where_, int level_)
    : BaseZorvanLog("ZInAppLog"),
      productId(std::move(product)),
      where(std::move(where_)),
      currencyCode(std::move(currency)),
      localizedPrice(localPrice < 0 ? 0 : localPrice),
      transactionId(std::move(transaction)),
      purchaseToken(std::move(token)),
      currentLevel(AtLeastZero(level_)) {
    if (currencyCode.empty()) {
        engine::Log::Error(
            "Dwh Log invalid field: Null or empty currency code of InAppLog, considering it as "
            "USD");
        // Has to be settled before isoCurrencyCode is copied, or that field would stay empty.
        currencyCode = "USD";
    }
    isoCurrencyCode = currencyCode;
    price = TwoDecimals(localizedPrice);
    // One read supplies all three fields. This constructor does not add the purchase to the
    // totals, so they include it only if it was recorded earlier.
    const InAppData totals = ZPlayerInfoRepo::InApp::InAppLtv();
    inAppLtv = totals.total;
    maxInApp = totals.max;
    ltvIsoCurrencyCode = totals.isoCurrencyCode;
}

void ZInAppLog::WriteOwn(LogWriter& json) const {
    Put(json, "productId", productId, KeyMark::Sort);
    Put(json, "where", where, KeyMark::Sort);
    Put(json, "price", price);
    Put(json, "currencyCode", currencyCode);
    Put(json, "localizedPrice", localizedPrice);
    Put(json, "isoCurrencyCode", isoCurrencyCode);
    Put(json, "transactionId", transactionId);
    Put(json, "purchaseToken", purchaseToken);
    Put(json, "currentLevel", currentLevel);
    Put(json, "inAppLtv", inAppLtv);
    Put(json, "maxInApp", maxInApp);
    Put(json, "ltvIsoCurrencyCode", ltvIsoCurrencyCode);
}

}  // namespace publisher_sdk
