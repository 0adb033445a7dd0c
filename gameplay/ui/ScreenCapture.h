#pragma once

#include <filesystem>

#include "engine/render/PixelBuffer.h"

namespace gameplay {

/// Each pixel becomes a `factor` × `factor` block; a factor below 1 counts as 1.
engine::PixelBuffer Enlarge(const engine::PixelBuffer& image, int factor);

/// Writes what the screen shows, enlarged by `factor`, as a PNG; false (logged) without a
/// renderer or when the file cannot be written.
bool CaptureScreen(const std::filesystem::path& path, int factor);

}  // namespace gameplay
