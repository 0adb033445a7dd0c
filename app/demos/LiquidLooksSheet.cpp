/*
 * Draws the liquid scene off-screen once for each look and collects two moments of each run in one
 * picture, a column per look. Content, context, device and systems are set up in that order, since
 * each needs the one before. Each captured screen is shrunk into its tile at once, so only the
 * sheet is kept between runs. The chosen look is a setting outside this function and is cleared
 * again after the last run.
 */
#include "app/demos/LiquidLooksSheet.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/ContentRoot.h"
#include "content/scenes/LiquidLab.h"
#include "content/scenes/LiquidLabLook.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneRegistry.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/render/ImageIO.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/gles/EglHeadless.h"
#include "engine/render/gles/GlesDevice.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
// Tiles are the screen halved on each side.
constexpr int kShrink = 2;
constexpr double kFrame = 1.0 / 60;
// The first valve's stream is on its way down; later the glass has settled.
constexpr int kPouringFrame = 45;
// At 60 frames a second, frame 45 is 0.75 s into the run and frame 540 is 9 s.
constexpr int kSettledFrame = 540;

/// Averages kShrink x kShrink pixels of `screen` into the tile at (column, row) of `sheet`.
void PutTile(const engine::PixelBuffer& screen, int column, int row, engine::PixelBuffer& sheet) {
    const int w = screen.width / kShrink;
    const int h = screen.height / kShrink;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Sums in int, as four bytes can reach 4 * 255 = 1020. The division drops the
            // fraction: 10, 20, 30 and 41 add up to 101 and give 25.
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < kShrink; ++dy) {
                for (int dx = 0; dx < kShrink; ++dx) {
                    auto p = screen.Pixel(x * kShrink + dx, y * kShrink + dy);
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
                }
            }
            std::array<uint8_t, 4> out{};
            for (int c = 0; c < 4; ++c) out[c] = static_cast<uint8_t>(sum[c] / (kShrink * kShrink));
            // Tiles are 270 x 480, so column 2, row 1 starts at pixel (540, 480) of the sheet.
            sheet.SetPixel(column * w + x, row * h + y, out);
        }
    }
}

}  // namespace

bool SaveLiquidLooksSheet(engine::Runtime& runtime, const std::filesystem::path& path) {
    const char* environment = std::getenv("MIXSIP_CONTENT_DIR");
    auto content = FindContentRoot(environment != nullptr ? environment : "", ExecutableFolder());
    if (content.root.empty()) {
        std::fprintf(stderr, "liquid looks: %s\n", content.error.c_str());
        return false;
    }
    engine::EglHeadless headless(kWidth, kHeight, true);
    if (!headless.IsAvailable()) {
        std::fprintf(stderr, "liquid looks: no off-screen drawing: %s\n",
                     headless.FailureReason().c_str());
        return false;
    }
    engine::GlesDevice device([&headless] { return headless.Screen(); });
    engine::RenderSystem::Install(device, content.root / "shaders");
    engine::UiSystem::Install();
    content::RegisterLiquidLab();
    auto entry = engine::SceneRegistry::Find(content::kLiquidLabScene);
    if (!entry) return false;

    const auto looks = content::LiquidLookNames();
    const int columns = static_cast<int>(looks.size());
    // Half a screen wide per look and two half screens high: five looks give 1350 x 960.
    engine::PixelBuffer sheet(columns * kWidth / kShrink, 2 * kHeight / kShrink);
    for (int column = 0; column < columns; ++column) {
        content::SetLiquidLabLook(content::ParseLiquidLook(looks[static_cast<size_t>(column)]));
        // A fresh load per look starts the pour again from the beginning.
        runtime.LoadSceneNow(*entry);
        // Counts from 1, so a capture shows the state after exactly that many frames.
        for (int frame = 1; frame <= kSettledFrame; ++frame) {
            runtime.frame(kFrame);
            if (frame != kPouringFrame && frame != kSettledFrame) continue;
            // Goes back to the screen first, so that the read does not take a target left bound by
            // the frame's drawing.
            device.SetRenderTarget(nullptr);
            PutTile(device.ReadPixels(), column, frame == kPouringFrame ? 0 : 1, sheet);
        }
    }
    // Cleared before the file is written, so a failed write does not leave the last look set.
    content::SetLiquidLabLook(std::nullopt);
    if (!engine::WritePng(path, sheet)) {
        std::fprintf(stderr, "liquid looks: could not write %s\n", path.c_str());
        return false;
    }
    std::printf("liquid looks (pouring above, settled below): %s\n", path.c_str());
    return true;
}

}  // namespace app
