#pragma once

#include "core/BaseComponent.h"

namespace gameplay::home {

/// The home scene's controller: clears what the last play-through left behind and shows the
/// home banner on every visit but the first of the run.
class ManagerHome : public core::BaseComponent {
public:
    /// False until the first visit of the home scene; kept for the whole run (per runtime).
    static bool& isCanShowBanner();

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace gameplay::home
