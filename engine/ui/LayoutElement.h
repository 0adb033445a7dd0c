#pragma once

#include "engine/core/Component.h"

namespace engine {

/// What an element asks of a layout along one axis. -1 means "no opinion".
struct LayoutSizes {
    float min = -1;
    float preferred = -1;
    float flexible = -1;
};

/// Implemented by components that know their natural size (pictures, text, layout groups).
/// Layouts combine every such component of an object: for each value the highest priority that
/// has an opinion wins, and the largest among equals.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    /// axis 0 is the width, 1 the height; the width is settled before the height is asked.
    virtual LayoutSizes GetLayoutSizes(int axis) = 0;
    virtual int layoutPriority() const { return 0; }
};

/// Sizes set by hand, overriding what the other components of the object report.
class LayoutElement final : public Component, public ILayoutElement {
public:
    LayoutElement() { SkipFrameCallbacks(); }

    /// Layout groups skip this object and leave its rectangle alone.
    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;
    int priority = 1;

    LayoutSizes GetLayoutSizes(int axis) override {
        return axis == 0 ? LayoutSizes{minWidth, preferredWidth, flexibleWidth}
                         : LayoutSizes{minHeight, preferredHeight, flexibleHeight};
    }
    int layoutPriority() const override { return priority; }
};

}  // namespace engine
