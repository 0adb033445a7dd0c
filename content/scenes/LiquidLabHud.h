#pragma once

namespace engine {
class Text;
}

namespace content {

struct LiquidLabHudLines {
    engine::Text* look = nullptr;
    engine::Text* shelf = nullptr;
};

/// The sandbox's lines of text: the current look and the shelf's prop at the top, the controls at
/// the bottom. Returns the lines that the controller and the shelf keep up to date.
LiquidLabHudLines BuildLiquidLabHud();

}  // namespace content
