#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace publisher_sdk {

/// A second, minimal caller of the consent flow: kept across scene loads, it asks for the flow
/// when it first becomes active.
class PopupConsent : public engine::Component {
public:
    /// Never invoked here.
    static std::function<void()>& OnMediationInitialized();

    void InitMediation() {}

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace publisher_sdk
