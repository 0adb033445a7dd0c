#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {
class SpriteRenderer;
class Text;
}  // namespace engine
namespace liquid {
class Hydrell_Spawner;
}

namespace content {

/// The sandbox's hands: valves pour while held (mouse or keys 1, 2, 3), L moves every liquid on
/// to the next look (named on screen), D drains the glass, the accelerometer (arrow keys,
/// right-button drag) tilts gravity and Escape leaves. The first seconds pour each valve in turn,
/// so the glass starts with layers.
class LiquidLabController : public engine::Component {
public:
    struct Valve {
        engine::Ref<liquid::Hydrell_Spawner> spawner;
        engine::Ref<engine::SpriteRenderer> cap;
        engine::KeyCode key = engine::KeyCode::None;
        /// Half size of the area that a click holds, in world units.
        engine::Vector2 grip{1, 1};
        bool pouring = false;
    };

    std::vector<Valve> valves;
    float introPourSeconds = 4;
    /// Standard gravity, in world units per second squared.
    float gravity = 9.81f;

    /// Shows the current look's name; set by the scene.
    engine::Ref<engine::Text> lookLabel;

    /// Gives every liquid the look after the first valve's.
    void CycleLooks();
    /// "Glossy", or each valve's look in turn while they differ.
    std::string LookName() const;
    void Drain();

protected:
    void Update() override;

private:
    bool Held(const Valve& valve) const;
    void SetPouring(Valve& valve, bool pour);

    engine::Vector2 lastGravity_{0, 0};
};

}  // namespace content
