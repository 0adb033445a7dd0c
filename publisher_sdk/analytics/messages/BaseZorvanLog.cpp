/*
 * Wraps messages for the shared send queue. PlainFlexLog does not derive from BaseZorvanLog, so it
 * queues itself in its own Send().
 */
#include "publisher_sdk/analytics/messages/BaseZorvanLog.h"

#include "publisher_sdk/analytics/sending/DataWrapper.h"
#include "publisher_sdk/analytics/sending/LogSendService.h"
#include "publisher_sdk/core/data/ZTime.h"

namespace publisher_sdk {

void BaseZorvanLog::Send() {
    Enqueue();
}

void BaseZorvanLog::Enqueue() const {
    LogSendService::Instance().Enqueue(DataWrapper(*this));
}

PlainFlexLog::PlainFlexLog() : clientCreateDate(ZTime::CurrentTimeMillis()) {}

// Gives text such as {"clientCreateDate":1700000000000}; the event name is not in it.
std::string PlainFlexLog::DataText() const {
    return LogJson{{"clientCreateDate", clientCreateDate}}.dump();
}

void PlainFlexLog::Send() {
    LogSendService::Instance().Enqueue(DataWrapper(*this));
}

}  // namespace publisher_sdk
