/*
 * Builds the message of one ad and updates the player's stored ad figures on the way. The
 * constructor stores adLtv if one is given, raises the stored count of the ad's type and brings
 * the inherited adCount up to date; WriteOwn only writes the resulting fields.
 */
#include "publisher_sdk/analytics/messages/ZAdLog.h"

#include <utility>

namespace publisher_sdk {

ZAdLog::ZAdLog(AdType adType, std::string where, int level_, std::optional<double> ltv,
               AdRevenue revenue)
    : BaseZorvanLog("ZAdLog"),
      type(adType),
      adWhere(std::move(where)),
      currentLevel(AtLeastZero(level_)),
      adPrecision(std::move(revenue.adPrecision)),
      adCountry(std::move(revenue.adCountry)),
      adNetwork(std::move(revenue.adNetwork)),
      adMediation(std::move(revenue.adMediation)),
      adRev(revenue.adRev < 0 ? 0 : revenue.adRev),
      adLtv(ltv) {
    if (adLtv) ZPlayerInfoRepo::Ad::SetAdLtv(*adLtv);
    // The count rises even if the message is never sent, so each ad needs exactly one ZAdLog.
    typeCount = ZPlayerInfoRepo::Ad::IncrementAdCount(type);
    // The common count was read before this ad was counted.
    if (type == AdType::Interstitial || type == AdType::Reward) ++adCount;
}

void ZAdLog::WriteOwn(LogWriter& json) const {
    Put(json, "type", EnumName(type), KeyMark::Sort);
    Put(json, "adWhere", adWhere, KeyMark::Sort);
    Put(json, "currentLevel", currentLevel);
    Put(json, "adPrecision", adPrecision);
    Put(json, "adCountry", adCountry);
    Put(json, "adNetwork", adNetwork);
    Put(json, "adMediation", adMediation);
    Put(json, "adRev", adRev);
    Put(json, "typeCount", typeCount);
    // A missing value is passed as an empty LogJson, which keeps it apart from a real 0.
    Put(json, "adLtv", adLtv ? LogJson(*adLtv) : LogJson());
}

}  // namespace publisher_sdk
