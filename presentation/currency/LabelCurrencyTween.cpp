/*
 * Animates a label from the last settled balance to the stored one. Awake, OnEnable and each
 * currency event lead to TweenCurrency, which replaces a running count with a new one under the
 * same id, the component's instance id.
 */
#include "presentation/currency/LabelCurrencyTween.h"

#include <exception>
#include <string>

#include "core/EventManager.h"
#include "core/HLog.h"
#include "engine/text/NumberText.h"
#include "engine/tween/Tween.h"
#include "presentation/currency/CurrencySystem.h"

namespace presentation::currency {

void LabelCurrencyTween::Awake() {
    isTweenEnabled = true;
    if (!label) label = engine::Ref<engine::Text>(GetComponent<engine::Text>());
    int balance = CurrencySystem::GetCurrency(type);
    if (label) label->text = std::to_string(balance);
    // Start and target are equal here, so the first count shows no movement and only brings in the
    // grouped format.
    lastValue = balance;
    TweenCurrency(defaultDuration);
    core::EventManager::Instance().AddListener(
        core::EventDelegate<OnCurrencyChange>(this, &LabelCurrencyTween::OnCurrencyChanged),
        OnSceneObjectDestroy);
}

void LabelCurrencyTween::OnEnable() {
    TweenCurrency(defaultDuration);
}

void LabelCurrencyTween::OnDestroy() {
    engine::Tweens::Kill(int64_t{GetInstanceID()}, false);
    BaseComponent::OnDestroy();
}

void LabelCurrencyTween::OnCurrencyChanged(const OnCurrencyChange& /*change*/) {
    TweenCurrency(defaultDuration);
}

void LabelCurrencyTween::TweenCurrency(float duration) {
    if (!isTweenEnabled) return;
    try {
        const int64_t id = GetInstanceID();
        // One count at a time may write the label. If a count from 100 to 150 is cut short by a
        // change to 180, the next runs from 100 to 180, as lastValue has not moved yet.
        engine::Tweens::Kill(id, false);
        engine::Ref<LabelCurrencyTween> self(this);
        engine::Tweens::To(lastValue, CurrencySystem::GetCurrency(type), duration,
                           [self](int value) {
                               if (self && self->label) {
                                   self->label->text = engine::NumberText::Format(value, "N0");
                               }
                           })
            .SetDelay(delay)
            .SetId(id)
            .SetLink(gameObject())
            .OnComplete([self] {
                if (self) self->lastValue = CurrencySystem::GetCurrency(self->type);
            });
    } catch (const std::exception& error) {
        core::HLog::LogError(std::string("LabelCurrencyTween: ") + error.what());
    }
}

}  // namespace presentation::currency
