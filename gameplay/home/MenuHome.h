#pragma once

#include <functional>
#include <string>

#include "core/BaseComponent.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace gameplay::home {

/// The four mode buttons of the home screen.
class MenuHome : public core::BaseComponent {
public:
    engine::Ref<engine::Button> ButtonNormalMode;
    engine::Ref<engine::Button> ButtonDrinkMode;
    engine::Ref<engine::Button> ButtonBuffetMode;
    engine::Ref<engine::Button> ButtonRedarMode;

protected:
    void Start() override;

private:
    /// Sets the mode label, asks for the place's interstitial when the remote flag allows it,
    /// then goes on.
    static void ChooseMode(const std::string& mode, const std::string& place,
                           const std::function<void()>& then);
};

}  // namespace gameplay::home
