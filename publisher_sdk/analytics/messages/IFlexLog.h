#pragma once

#include <cstdint>
#include <string>

namespace publisher_sdk {

/// A message the send queue can carry.
class IFlexLog {
public:
    virtual ~IFlexLog() = default;
    /// Epoch milliseconds (UTC).
    virtual std::int64_t CreatedTime() const = 0;
    virtual std::string Event() const = 0;
    /// The message's JSON text as the warehouse reads it.
    virtual std::string DataText() const = 0;
    virtual void Send() = 0;
};

}  // namespace publisher_sdk
