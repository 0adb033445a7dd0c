#pragma once

#include "engine/core/Component.h"

namespace startup {

/// A progress display; the base shows nothing.
class UIProgress : public engine::Component {
public:
    /// 0..1.
    virtual void SetProgress(float amount) { (void)amount; }
};

}  // namespace startup
