#pragma once

#include <filesystem>

#include "engine/render/PixelBuffer.h"

namespace engine {
class RenderDevice;
}

namespace content::character {

/// Renders the fifteen reactions mid-animation into one picture, five across and three down,
/// each labelled with its ending type. Each is staged in a scene of its own, loaded into the
/// current runtime in place of its scenes, and drawn as the whole screen of `device`, the
/// renderer's device (the runtime needs the render, animation and interface systems, tweens
/// and routines). Tiles are `tileWidth` wide, as tall as the screen's shape makes them.
engine::PixelBuffer RenderEndingSheet(engine::RenderDevice& device, int tileWidth = 216);

/// The same, written as a PNG; false (with a log line) when nothing could be drawn or saved.
bool SaveEndingSheet(engine::RenderDevice& device, const std::filesystem::path& file,
                     int tileWidth = 216);

}  // namespace content::character
