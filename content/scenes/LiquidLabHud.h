#pragma once

namespace engine {
class Text;
}

namespace content {

/// The sandbox's lines of text: the current look at the top, the controls at the bottom.
/// Returns the look's label, which the controller keeps up to date.
engine::Text& BuildLiquidLabHud();

}  // namespace content
