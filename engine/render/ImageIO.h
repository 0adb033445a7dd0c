#pragma once

#include <filesystem>
#include <optional>

#include "engine/render/PixelBuffer.h"
#include "engine/render/RenderDevice.h"

namespace engine {

/// Logs and returns false when the image is malformed or the file cannot be written.
bool WritePng(const std::filesystem::path& path, const PixelBuffer& image);
/// Any PNG, converted to RGBA8; nothing (and a log line) when it cannot be read.
std::optional<PixelBuffer> ReadPng(const std::filesystem::path& path);
/// Binds the screen, reads it back and writes it as a PNG.
bool CaptureScreen(RenderDevice& device, const std::filesystem::path& path);

}  // namespace engine
