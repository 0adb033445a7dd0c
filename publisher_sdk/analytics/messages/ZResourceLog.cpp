/*
 * Builds the message of a resource change from its arguments alone, without touching stored data.
 */
#include "publisher_sdk/analytics/messages/ZResourceLog.h"

#include <utility>

namespace publisher_sdk {

ZResourceLog::ZResourceLog(FlowType flow, std::string type, std::string id, std::string money,
                           std::int64_t count, int level_)
    : BaseZorvanLog("ZResourceLog"),
      flowType(flow),
      itemType(std::move(type)),
      currency(std::move(money)),
      itemId(std::move(id)),
      amount(count < 0 ? 0 : count),
      currentLevel(AtLeastZero(level_)) {}

void ZResourceLog::WriteOwn(LogWriter& json) const {
    Put(json, "flowType", EnumName(flowType), KeyMark::Sort);
    Put(json, "itemType", itemType, KeyMark::Sort);
    Put(json, "currency", currency, KeyMark::Sort);
    Put(json, "itemId", itemId);
    Put(json, "amount", amount);
    Put(json, "currentLevel", currentLevel);
}

}  // namespace publisher_sdk
