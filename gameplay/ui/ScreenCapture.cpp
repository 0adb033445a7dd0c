/*
 * Reads the rendered image back, enlarges it by a whole factor and writes it as a PNG. The result
 * is false without a renderer, and otherwise whatever the writer reports.
 */
#include "gameplay/ui/ScreenCapture.h"

#include <algorithm>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/render/ImageIO.h"

namespace gameplay {

engine::PixelBuffer Enlarge(const engine::PixelBuffer& image, int factor) {
    factor = std::max(factor, 1);
    engine::PixelBuffer out(image.width * factor, image.height * factor);
    for (int y = 0; y < out.height; ++y) {
        // Integer division repeats each source pixel as a block: with factor 3, columns 0 to 2
        // read column 0 and 3 to 5 read column 1.
        for (int x = 0; x < out.width; ++x) out.SetPixel(x, y, image.Pixel(x / factor, y / factor));
    }
    return out;
}

bool CaptureScreen(const std::filesystem::path& path, int factor) {
    auto* render = engine::RenderSystem::Current();
    if (render == nullptr) {
        engine::Log::Warning("Screen capture: no renderer");
        return false;
    }
    std::error_code error;
    // The error-code form does not throw on a file-system error, so the write is still attempted.
    std::filesystem::create_directories(path.parent_path(), error);
    render->device().SetRenderTarget(nullptr);
    return engine::WritePng(path, Enlarge(render->device().ReadPixels(), factor));
}

}  // namespace gameplay
