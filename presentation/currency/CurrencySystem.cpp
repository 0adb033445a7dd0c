/*
 * Keeps no state of its own: each balance is read from and written to the settings entry for its
 * type. Changes are stored first and announced second, so a listener that reads the balance back
 * gets the new total. WithDraw goes through AddCurrency, so a successful withdrawal is announced
 * with its amount negated.
 */
#include "presentation/currency/CurrencySystem.h"

#include "core/EventManager.h"
#include "engine/core/Log.h"
#include "engine/settings/Settings.h"
#include "presentation/currency/OnCurrencyChange.h"

namespace presentation::currency {

std::string CurrencySystem::GetTypeKeyPref(int type) {
    return std::string(SavePrefix) + std::to_string(type);
}

int CurrencySystem::GetCurrency(int type) {
    return engine::Settings::GetInt(GetTypeKeyPref(type), 0);
}

void CurrencySystem::AddCurrency(int type, int amount) {
    int total = GetCurrency(type) + amount;
    engine::Settings::SetInt(GetTypeKeyPref(type), total);
    core::EventManager::Instance().TriggerEvent(OnCurrencyChange(type, amount, total));
}

void CurrencySystem::SetCurrency(int type, int amount) {
    engine::Settings::SetInt(GetTypeKeyPref(type), amount);
    core::EventManager::Instance().TriggerEvent(OnCurrencyChange(type, 0, amount));
}

void CurrencySystem::WithDraw(int type, int amount,
                              const std::function<void(bool)>& OnWithdrawCompleted) {
    // A negative withdrawal would add money.
    if (amount < 0) {
        engine::Log::Error("CurrencySystem: withdrawal of a negative amount " +
                           std::to_string(amount) + " refused");
        if (OnWithdrawCompleted) OnWithdrawCompleted(false);
        return;
    }
    // With a balance of 50, taking 50 succeeds and leaves 0, while taking 51 changes nothing and
    // reports false. The callback runs last, after the new balance is stored and announced.
    bool success = IsEnoughCurrency(type, amount);
    if (success) AddCurrency(type, -amount);
    if (OnWithdrawCompleted) OnWithdrawCompleted(success);
}

bool CurrencySystem::IsEnoughCurrency(int type, int amount) {
    return GetCurrency(type) >= amount;
}

}  // namespace presentation::currency
