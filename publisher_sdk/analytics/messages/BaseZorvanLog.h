#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "publisher_sdk/analytics/messages/BasicLog.h"
#include "publisher_sdk/analytics/messages/IFlexLog.h"

namespace publisher_sdk {

/// A predefined warehouse message. Send() queues it for the next batch.
class BaseZorvanLog : public BasicLog, public IFlexLog {
public:
    std::int64_t CreatedTime() const override { return clientCreateDate; }
    std::string Event() const override { return className_; }
    std::string DataText() const override { return ToJsonText(); }
    void Send() override;

protected:
    explicit BaseZorvanLog(std::string_view className)
        : BasicLog(className), className_(className) {}
    /// Queues the message whatever the switches say.
    void Enqueue() const;

private:
    std::string className_;
};

/// A free-form message with only its creation time.
class PlainFlexLog : public IFlexLog {
public:
    PlainFlexLog();
    std::int64_t clientCreateDate = 0;

    std::int64_t CreatedTime() const override { return clientCreateDate; }
    std::string Event() const override { return "PlainFlexLog"; }
    std::string DataText() const override;
    void Send() override;
};

/// Whole values that must not go below zero.
inline int AtLeastZero(int value) {
    return value < 0 ? 0 : value;
}

}  // namespace publisher_sdk
