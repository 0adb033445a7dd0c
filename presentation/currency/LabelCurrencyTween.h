#pragma once

#include "core/BaseComponent.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "presentation/currency/OnCurrencyChange.h"

namespace presentation::currency {

/// Shows one balance in the text on its object, counting up or down to it on every change.
class LabelCurrencyTween : public core::BaseComponent {
public:
    int type = 0;
    engine::Ref<engine::Text> label;
    /// Where the next count starts: the balance reached by the last completed count.
    int lastValue = 0;
    float defaultDuration = 1;
    /// Seconds before a count starts.
    float delay = 0;
    bool isTweenEnabled = true;

    void SetActiveTween(bool enable) { isTweenEnabled = enable; }
    void TweenCurrency(float duration);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnCurrencyChanged(const OnCurrencyChange& change);
};

}  // namespace presentation::currency
