/*
 * Builds the message of a player's return; localDate copies the inherited installDay, which the
 * base constructor must have set.
 */
#include "publisher_sdk/analytics/messages/ZRetentionLog.h"

namespace publisher_sdk {

ZRetentionLog::ZRetentionLog(int retentionDays)
    : BaseZorvanLog("ZRetentionLog"), day(AtLeastZero(retentionDays)), localDate(installDay) {}

void ZRetentionLog::WriteOwn(LogWriter& json) const {
    Put(json, "day", day);
    Put(json, "localDate", localDate);
}

}  // namespace publisher_sdk
