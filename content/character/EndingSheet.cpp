/*
 * Plays each reaction in turn to a telling moment and gathers the pictures into one sheet.
 * RenderReaction loads a fresh scene into the current runtime, steps it by a fixed frame time and
 * reads the screen back; Shrink then averages that shot into its tile. A single empty shot
 * abandons the whole sheet, and an empty buffer is how failure reaches SaveEndingSheet.
 */
#include "content/character/EndingSheet.h"

#include <algorithm>

#include "content/character/Stage.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/ImageIO.h"
#include "engine/render/RenderDevice.h"

namespace content::character {

using engine::PixelBuffer;

namespace {

constexpr int kColumns = 5;
constexpr int kRows = 3;
// A fixed step, so the pose reached does not depend on how long a frame takes to compute.
constexpr double kFrame = 1.0 / 30;
constexpr int kGap = 6;

/// Seconds after staging at which each reaction shows best: colours tweened, the loops in a
/// telling pose (the dash mid-room, a strike of the bolt, the run half-way to the door).
double ShowTime(gameplay::EndingType type) {
    switch (type) {
        case gameplay::EndingType::Lightning:
            return 3.05;
        case gameplay::EndingType::Flash:
            return 2.25;
        case gameplay::EndingType::Toilet:
            return 1.6;
        default:
            return 2.2;
    }
}

/// Box-filters `image` into the tile at (left, top) of `sheet`.
void Shrink(const PixelBuffer& image, PixelBuffer& sheet, int left, int top, int w, int h) {
    // Each tile pixel averages a block of source pixels whose end is the next block's start.
    // Shrinking 10 rows to 4 gives 0-2, 2-5, 5-7 and 7-10, ends excluded. The max with start + 1
    // keeps a block from being empty, so n is never zero.
    for (int ty = 0; ty < h; ++ty) {
        const int y0 = ty * image.height / h;
        const int y1 = std::max(y0 + 1, (ty + 1) * image.height / h);
        for (int tx = 0; tx < w; ++tx) {
            const int x0 = tx * image.width / w;
            const int x1 = std::max(x0 + 1, (tx + 1) * image.width / w);
            int sum[4] = {0, 0, 0, 0};
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    auto p = image.Pixel(x, y);
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
                }
            }
            const int n = (y1 - y0) * (x1 - x0);
            sheet.SetPixel(left + tx, top + ty,
                           {static_cast<uint8_t>(sum[0] / n), static_cast<uint8_t>(sum[1] / n),
                            static_cast<uint8_t>(sum[2] / n), 255});
        }
    }
}

// The view is filled in by the scene's build callback, so the load has to finish before
// StageReaction uses it.
PixelBuffer RenderReaction(engine::RenderDevice& device, const Reaction& reaction) {
    engine::Runtime& runtime = engine::Runtime::Get();
    CharacterView view;
    runtime.LoadSceneNow(
        {"EndingSheet", "", -1, [&](engine::Scene&) { view = BuildStage(reaction.label); }});
    runtime.frame(kFrame);
    StageReaction(view, reaction.leader);
    // Drawn only for the last frame: the software rasteriser is the slow part.
    view.SetVisible(false);
    // Rounded down: 3.05 s at 30 frames a second is 91.5, so 91 frames. The loop runs 90 of them
    // hidden and the last is drawn. The frame before staging is not counted.
    const int frames = static_cast<int>(ShowTime(reaction.leader.Type) / kFrame);
    for (int i = 1; i < frames; ++i) runtime.frame(kFrame);
    view.SetVisible(true);
    runtime.frame(kFrame);
    device.SetRenderTarget(nullptr);
    return device.ReadPixels();
}

}  // namespace

PixelBuffer RenderEndingSheet(engine::RenderDevice& device, int tileWidth) {
    // Checked here because RenderReaction takes the runtime for granted.
    if (engine::Runtime::Current() == nullptr) {
        engine::Log::Error("EndingSheet: no runtime to stage the reactions in");
        return {};
    }
    const auto& reactions = AllReactions();
    PixelBuffer sheet;
    int tileHeight = 0;
    for (size_t i = 0; i < reactions.size() && i < kColumns * kRows; ++i) {
        PixelBuffer shot = RenderReaction(device, reactions[i]);
        if (shot.Empty()) {
            engine::Log::Error("EndingSheet: the renderer drew nothing");
            return {};
        }
        // The screen's shape is known only from the first shot, so the sheet is laid out here.
        // Tiles are never wider than the shot. A 1080 x 1920 shot at width 216 gives tiles 384
        // tall and a sheet of 5 * 216 + 6 * 6 = 1116 by 3 * 384 + 4 * 6 = 1176.
        if (sheet.Empty()) {
            tileWidth = std::clamp(tileWidth, 16, shot.width);
            tileHeight = std::max(1, tileWidth * shot.height / shot.width);
            sheet = PixelBuffer(kColumns * tileWidth + (kColumns + 1) * kGap,
                                kRows * tileHeight + (kRows + 1) * kGap);
            for (int y = 0; y < sheet.height; ++y) {
                for (int x = 0; x < sheet.width; ++x) sheet.SetPixel(x, y, {74, 33, 107, 255});
            }
        }
        // Fills row by row: index 7 lands in column 2, row 1.
        const int column = static_cast<int>(i) % kColumns;
        const int row = static_cast<int>(i) / kColumns;
        Shrink(shot, sheet, kGap + column * (tileWidth + kGap), kGap + row * (tileHeight + kGap),
               tileWidth, tileHeight);
    }
    return sheet;
}

bool SaveEndingSheet(engine::RenderDevice& device, const std::filesystem::path& file,
                     int tileWidth) {
    PixelBuffer sheet = RenderEndingSheet(device, tileWidth);
    if (sheet.Empty()) return false;
    if (!engine::WritePng(file, sheet)) {
        engine::Log::Error("EndingSheet: could not write " + file.string());
        return false;
    }
    engine::Log::Info("EndingSheet: saved " + file.string());
    return true;
}

}  // namespace content::character
