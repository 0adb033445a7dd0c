#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace presentation::currency {

/// Soft-currency balances, one integer per type number, in the settings store under
/// "currency_type_<type>" (0 when absent). Every change is announced with OnCurrencyChange.
class CurrencySystem {
public:
    static constexpr std::string_view SavePrefix = "currency_type_";

    static std::string GetTypeKeyPref(int type);
    static int GetCurrency(int type);
    /// A negative amount subtracts; the balance may go below 0.
    static void AddCurrency(int type, int amount);
    static void SetCurrency(int type, int amount);
    /// Takes `amount` when the balance covers it; tells the outcome to OnWithdrawCompleted.
    static void WithDraw(int type, int amount,
                         const std::function<void(bool)>& OnWithdrawCompleted = {});
    static bool IsEnoughCurrency(int type, int amount);
};

}  // namespace presentation::currency
