/*
 * Redraws the label from the stored balance on Awake, on enabling and on every currency event,
 * whatever its type; the event's own figures are not used.
 */
#include "presentation/currency/LabelCurrency.h"

#include "core/EventManager.h"
#include "engine/text/NumberText.h"
#include "presentation/currency/CurrencySystem.h"

namespace presentation::currency {

void LabelCurrency::Awake() {
    // A label assigned beforehand is kept; if none is found either, SetTextMoney does nothing.
    if (!label) label = engine::Ref<engine::Text>(GetComponent<engine::Text>());
    SetTextMoney();
    core::EventManager::Instance().AddListener(
        core::EventDelegate<OnCurrencyChange>(this, &LabelCurrency::OnCurrencyChanged),
        OnSceneObjectDestroy);
}

void LabelCurrency::OnEnable() {
    SetTextMoney();
}

void LabelCurrency::OnCurrencyChanged(const OnCurrencyChange& /*change*/) {
    SetTextMoney();
}

void LabelCurrency::SetTextMoney() {
    if (label) label->text = engine::NumberText::Format(CurrencySystem::GetCurrency(type), "N0");
}

}  // namespace presentation::currency
