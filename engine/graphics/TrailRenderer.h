#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

/// A ribbon behind a moving object: its settings and the points a renderer records.
class TrailRenderer final : public Component {
public:
    TrailRenderer() { SkipFrameCallbacks(); }

    /// Seconds a point stays.
    float time = 5;
    float startWidth = 1;
    float endWidth = 1;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool emitting = true;

    /// Forgets the recorded points, so a moved object leaves no streak.
    void Clear() { positions_.clear(); }
    void AddPosition(Vector3 p) { positions_.push_back(p); }
    int positionCount() const { return static_cast<int>(positions_.size()); }
    const std::vector<Vector3>& positions() const { return positions_; }

private:
    std::vector<Vector3> positions_;
};

}  // namespace engine
