#pragma once

namespace engine {
class RectTransform;
}

namespace engine::detail {

/// Fits every root overlay to the screen, runs the layouts and writes every rectangle's place
/// into its Transform.
void UpdateCanvases();
/// The same below one rectangle.
void UpdateLayout(RectTransform& root);

}  // namespace engine::detail
