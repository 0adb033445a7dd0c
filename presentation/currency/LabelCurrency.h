#pragma once

#include "core/BaseComponent.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "presentation/currency/OnCurrencyChange.h"

namespace presentation::currency {

/// Shows one balance in the text on its object, grouped ("N0"), as soon as any balance changes.
class LabelCurrency : public core::BaseComponent {
public:
    int type = 0;
    engine::Ref<engine::Text> label;

    virtual void SetTextMoney();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void OnCurrencyChanged(const OnCurrencyChange& change);
};

}  // namespace presentation::currency
