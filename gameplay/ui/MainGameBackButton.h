#pragma once

#include "engine/core/Component.h"

namespace gameplay {

/// On a button object: its press goes back to "Home", through an interstitial when the remote
/// flag allows one.
class MainGameBackButton : public engine::Component {
protected:
    void Start() override;
};

}  // namespace gameplay
