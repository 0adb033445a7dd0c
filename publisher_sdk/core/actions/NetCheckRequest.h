#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <string_view>

#include "publisher_sdk/core/actions/ActionOutcome.h"
#include "publisher_sdk/core/actions/ZAction.h"

namespace publisher_sdk {

/// Connectivity probe: a GET to a probe host chosen by the user-interface culture. The hosts
/// are the endpoint settings "netcheck_fa", "netcheck_zh" and "netcheck"; an unset one reads as
/// no network. Never throws: any failure gives false.
class NetCheckRequest : public ResultAction<bool> {
public:
    /// An empty culture means the process locale (LANG), e.g. "en-US".
    explicit NetCheckRequest(std::string cultureName = {});

    int TimeoutMs = 10000;

    /// The endpoint setting probed for a culture name.
    static std::string_view ProbeEndpointFor(std::string_view cultureName);
    /// "en_US.UTF-8" in LANG reads as "en-US".
    static std::string ProcessCultureName();

    const std::string& cultureName() const { return culture_; }
    std::exception_ptr Exception() const override { return outcome_.Exception(); }
    bool Done() const override { return outcome_.Done(); }
    std::optional<bool> Result() const override { return outcome_.Result(); }
    void Invoke() override;
    bool InvokeAndGet();

private:
    std::string culture_;
    detail::ActionOutcome<bool> outcome_;
};

}  // namespace publisher_sdk
