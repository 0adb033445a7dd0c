/*
 * Builds the message of one player property from its arguments alone, without touching stored
 * data.
 */
#include "publisher_sdk/analytics/messages/ZPropertyLog.h"

#include <utility>

namespace publisher_sdk {

ZPropertyLog::ZPropertyLog(std::string name, std::string value, int priority_, int level_)
    : BaseZorvanLog("ZPropertyLog"),
      pName(std::move(name)),
      pValue(std::move(value)),
      priority(AtLeastZero(priority_)),
      currentLevel(AtLeastZero(level_)) {}

void ZPropertyLog::WriteOwn(LogWriter& json) const {
    Put(json, "pName", pName, KeyMark::Sort);
    Put(json, "pValue", pValue, KeyMark::Sort);
    Put(json, "priority", priority);
    Put(json, "currentLevel", currentLevel);
}

}  // namespace publisher_sdk
