#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Sizes its own rectangle to what its object reports (a layout group's content, a text's
/// lines), per axis; the anchors stay.
class ContentSizeFitter final : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    ContentSizeFitter() { SkipFrameCallbacks(); }

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout(int axis);
};

}  // namespace engine
