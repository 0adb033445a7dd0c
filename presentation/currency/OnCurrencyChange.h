#pragma once

#include "core/EventDelegate.h"

namespace presentation::currency {

/// Raised after a balance changed; `amount` is the change applied (0 after a set).
class OnCurrencyChange : public core::IEventParameterBase {
public:
    OnCurrencyChange(int currencyType, int changeAmount, int newTotal)
        : type(currencyType), amount(changeAmount), total(newTotal) {}
    int type;
    int amount;
    int total;
};

}  // namespace presentation::currency
