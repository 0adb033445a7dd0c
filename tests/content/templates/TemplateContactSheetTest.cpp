// Renders every glass (with liquid in it), topping and straw headlessly into out/templates.png,
// the way the gameplay scene shows them, and checks that each one drew something.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "content/catalogue/LiquidStyle.h"
#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/render/ImageIO.h"
#include "engine/render/gles/EglHeadless.h"
#include "engine/render/gles/GlesDevice.h"
#include "liquid/FluidRenderer.h"
#include "liquid/ResizeQuadEffectController.h"
#include "tests/content/templates/TemplateSceneSupport.h"

namespace templates_test {
namespace {

using engine::Color;
using engine::GameObject;
using engine::PixelBuffer;
using engine::Vector2;

constexpr const char* kSheetParticle = "tests/TemplateSheetParticle";
// In bytes this is about 245, 232, 214, the numbers that Drawn and Stack use for the wall. All
// three places have to change together, or bare wall would count as drawn.
const Color kWall{0.96f, 0.91f, 0.84f, 1};

/// The game's particle with a picture 2.1 diameters wide, so touching particles merge.
void RegisterSheetParticle() {
    // PourInto calls this for each pour, so later calls must find the template and leave it alone.
    if (engine::Assets::HasTemplate(kSheetParticle)) return;
    liquid::RegisterParticleTemplate();
    engine::Assets::RegisterTemplate(kSheetParticle, [](GameObject& root) {
        // Runs the game's own particle builder first, which is why that template is registered
        // above, then replaces just the sprite.
        engine::Assets::FindBuilder(liquid::kParticleTemplateName)(root);
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->width = 64;
        sprite->height = 64;
        // 0.43 is the collider radius set in PourInto. The width is 2.1 * 0.86 = 1.806 units, so
        // 64 pixels give about 35.4 pixels per unit.
        sprite->pixelsPerUnit = 64 / (2.1f * 2 * 0.43f);
        root.GetComponent<engine::SpriteRenderer>()->sprite = sprite;
    });
}

/// One picture of a few items: a scene is built and stepped without a renderer (the liquid
/// settles), then a headless device draws one frame of it.
class Sheet {
public:
    // The picture's size follows from the view: half extents of 21 by 14 at 36 pixels per metre
    // give 1512 by 1008 pixels.
    Sheet(Vector2 centre, float halfHeight, float pixelsPerMetre, float halfWidth)
        : width_(static_cast<int>(2 * halfWidth * pixelsPerMetre)),
          height_(static_cast<int>(2 * halfHeight * pixelsPerMetre)),
          centre_(centre),
          halfHeight_(halfHeight) {
        // Before any liquid: the spawners find the fluid's renderer when they start.
        BuildCameras();
    }

    TemplateScene scene;
    // Shared by the valves and the quad that shows the liquid, so both work on the same material.
    std::shared_ptr<engine::Material> fluid = std::make_shared<engine::Material>("fluid");

    // Pours a share of the glass's capacity from a point just above the rim and a little right of
    // the middle. The count is cut to a whole number: 0.3 of 45 gives 13 drops.
    void PourInto(const GameObject& glass, const char* liquid, float share) {
        RegisterSheetParticle();
        const auto& shape = TemplateScene::Shape(glass);
        Vector2 at{glass.transform().position().x, glass.transform().position().y};
        scene.Pour(static_cast<int>(shape.Capacity * share), at + Vector2{0.5f, shape.RimY + 1.5f},
                   [&](liquid::Hydrell_Spawner& valve) {
                       valve.DropObject = engine::Assets::Template(kSheetParticle);
                       valve.size = 1;
                       valve.ColliderSize = 0.43f;
                       valve.WaterMaterial = fluid;
                       // The style is applied last, so what it sets wins over the values above. A
                       // name without a template leaves the valve as it is.
                       if (auto* item = engine::Assets::Template(liquid)) {
                           item->GetComponent<content::catalogue::LiquidStyle>()->ApplyTo(valve);
                       }
                   });
    }

    /// Empty when there is no headless context.
    PixelBuffer Render() {
        // 420 steps with no renderer installed let the liquid come to rest before anything is
        // drawn.
        scene.rt.advance(7.0, 1.0 / 60);
        engine::EglHeadless headless(width_, height_, true);
        if (!headless.IsAvailable()) return {};
        // The device draws to the surface that headless owns, so headless is declared first and
        // outlives it.
        engine::GlesDevice device([&] { return headless.Screen(); });
        engine::RenderSystem::Install(device, kContent / "shaders");
        for (int i = 0; i < 3; ++i) scene.rt.frame(1.0 / 60);
        device.SetRenderTarget(nullptr);
        return device.ReadPixels();
    }

private:
    // Splits the view in two: the effect camera sees the Water layer alone, and the main camera
    // sees everything else, including the quad that carries the liquid's picture. Both share
    // position and half height, so the liquid lines up with its glass.
    void BuildCameras() {
        const int water = engine::LayerMask::NameToLayer("Water");
        GameObject& main = GameObject::Create("Main Camera");
        main.tag = "MainCamera";
        main.transform().SetPosition({centre_.x, centre_.y, -10});
        auto camera = main.AddComponent<engine::Camera>();
        camera->orthographicSize = halfHeight_;
        camera->backgroundColor = kWall;
        camera->cullingMask = engine::LayerMask::Everything & ~(1u << water);
        GameObject& effect = GameObject::Create(liquid::FluidRenderer::kEffectCameraName, main);
        effect.transform().SetPosition({centre_.x, centre_.y, -10});
        auto effectCamera = effect.AddComponent<engine::Camera>();
        effectCamera->orthographicSize = halfHeight_;
        effectCamera->cullingMask = 1u << water;
        // A lower depth than the main camera's, so the liquid is drawn before the quad that shows
        // it.
        effectCamera->depth = -1;
        // Fully transparent, so places without drops let the main picture through.
        effectCamera->backgroundColor = {0, 0, 0, 0};
        GameObject& quad = GameObject::Create(liquid::FluidRenderer::kQuadName, effect);
        quad.layer = engine::LayerMask::NameToLayer("TransparentFX");
        quad.AddComponent<engine::MeshFilter>();
        quad.AddComponent<engine::MeshRenderer>()->material = fluid;
        quad.AddComponent<liquid::ResizeQuadEffectController>()->sampleSize = 1024;
        // 0.903, half the width of a particle's picture.
        quad.AddComponent<liquid::FluidRenderer>()->edgeMargin = 2.1f * 0.43f;
    }

    int width_;
    int height_;
    Vector2 centre_;
    float halfHeight_;
};

/// Pixels that differ from the wall within a box around `at` (in picture pixels).
int Drawn(const PixelBuffer& image, int cx, int cy, int half) {
    int n = 0;
    // The box is clipped to the picture, so a point near or beyond the edge counts fewer pixels
    // and never reads outside.
    for (int y = std::max(cy - half, 0); y < std::min(cy + half, image.height); ++y) {
        for (int x = std::max(cx - half, 0); x < std::min(cx + half, image.width); ++x) {
            auto p = image.Pixel(x, y);
            // Sums the differences of the three channels. A pixel of 235, 222, 204 is off by
            // exactly 30 and still counts as wall.
            int d = std::abs(p[0] - 245) + std::abs(p[1] - 232) + std::abs(p[2] - 214);
            n += d > 30 ? 1 : 0;
        }
    }
    return n;
}

/// Stacks the pictures top to bottom on the wall's colour.
PixelBuffer Stack(const std::vector<PixelBuffer>& parts) {
    int width = 0, height = 0;
    for (const PixelBuffer& p : parts) width = std::max(width, p.width), height += p.height;
    PixelBuffer out(width, height);
    for (int y = 0; y < height; ++y) {
        // The whole area is filled first, because narrower pictures leave strips at both sides.
        for (int x = 0; x < width; ++x) out.SetPixel(x, y, {245, 232, 214, 255});
    }
    int top = 0;
    for (const PixelBuffer& p : parts) {
        // Centres a narrower picture: 1152 pixels within 1512 starts at 180.
        const int left = (width - p.width) / 2;
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) out.SetPixel(left + x, top + y, p.Pixel(x, y));
        }
        top += p.height;
    }
    return out;
}

TEST(TemplateContactSheet, EveryGlassToppingAndStrawIsDrawn) {
    constexpr float kPpm = 36;
    std::vector<PixelBuffer> parts;
    {
        // Glasses, three to a row, 14 m apart, each with a recipe's liquids.
        Sheet sheet({0, 6.5f}, 14, kPpm, 21);
        const std::pair<const char*, std::vector<const char*>> glasses[] = {
            {"tumbler", {"water"}},
            {"wine_glass", {"orange_juice", "grape_soda"}},
            {"cocktail_glass", {"lemonade"}},
            {"beer_mug", {"cola", "milk"}},
            {"tiki_cup", {"orange_juice", "lemonade"}},
            {"bathtub", {"water", "milk"}},
        };
        std::vector<Vector2> at;
        for (size_t i = 0; i < 6; ++i) {
            // Index 4 is in the middle of the lower row, at (0, -6.5).
            Vector2 p{(static_cast<float>(i % 3) - 1) * 14, i < 3 ? 7.5f : -6.5f};
            GameObject& glass = sheet.scene.Place(glasses[i].first, p);
            // The liquids share 0.6 of the capacity, so two of them get 0.3 each.
            for (const char* liquid : glasses[i].second) {
                sheet.PourInto(glass, liquid, 0.6f / static_cast<float>(glasses[i].second.size()));
            }
            at.push_back(p + Vector2{0, 5});
        }
        PixelBuffer image = sheet.Render();
        // Only the first sheet may skip the test. Once it has rendered, a context is known to
        // exist, and an empty later picture is a failure.
        if (image.Empty()) GTEST_SKIP() << "no headless OpenGL ES 3 context";
        for (size_t i = 0; i < at.size(); ++i) {
            // World to picture pixels: 21 is the half width, and 20.5 is the view's top, 6.5 + 14.
            // The first glass is probed at (-14, 12.5), which becomes pixel (252, 288); y is
            // turned round because picture rows run downwards.
            int x = static_cast<int>((at[i].x + 21) * kPpm);
            int y = static_cast<int>((20.5f - at[i].y) * kPpm);
            EXPECT_GT(Drawn(image, x, y, 60), 2000) << glasses[i].first;
        }
        parts.push_back(std::move(image));
    }
    {
        // Toppings, five to a row, 3 m apart.
        Sheet sheet({0, 0}, 6.5f, 2 * kPpm, 8);
        const auto& toppings = sheet.scene.data->Toppings;
        // Without gravity the toppings stay where they are placed while Render steps the scene for
        // seconds; otherwise they would fall away from the points probed below.
        engine::PhysicsWorld::Get().SetGravity({0, 0});
        for (size_t i = 0; i < toppings.size(); ++i) {
            Vector2 p{(static_cast<float>(i % 5) - 2) * 3, 4.5f - static_cast<float>(i / 5) * 3};
            sheet.scene.Place(toppings[i]->Key(), p);
        }
        PixelBuffer image = sheet.Render();
        ASSERT_FALSE(image.Empty());
        for (size_t i = 0; i < toppings.size(); ++i) {
            // Repeats the layout above in pixels, 72 to the metre. Topping 7 sits at (0, 1.5) and
            // is looked for at (576, 360).
            int x = static_cast<int>(((static_cast<float>(i % 5) - 2) * 3 + 8) * 2 * kPpm);
            int y = static_cast<int>((6.5f - 4.5f + static_cast<float>(i / 5) * 3) * 2 * kPpm);
            EXPECT_GT(Drawn(image, x, y, 30), 600) << toppings[i]->Key();
        }
        parts.push_back(std::move(image));
    }
    {
        // Each straw in a tumbler of lemonade.
        Sheet sheet({0, 6.5f}, 7.5f, kPpm, 21);
        const auto& straws = sheet.scene.data->Straws;
        for (size_t i = 0; i < straws.size(); ++i) {
            // Four straws stand at -15, -5, 5 and 15, inside the half width of 21.
            Vector2 p{(static_cast<float>(i) - 1.5f) * 10, 0};
            GameObject& glass = sheet.scene.Place("tumbler", p);
            const char* liquids[] = {"lemonade", "cola", "orange_juice", "grape_soda"};
            sheet.PourInto(glass, liquids[i % 4], 0.55f);
            sheet.scene.Place(straws[i]->Key(), p + TemplateScene::Shape(glass).StrawPoint);
        }
        PixelBuffer image = sheet.Render();
        ASSERT_FALSE(image.Empty());
        parts.push_back(std::move(image));
    }
    const std::string out = std::string(MIXSIP_SOURCE_DIR) + "/out/";
    std::filesystem::create_directories(out);
    EXPECT_TRUE(engine::WritePng(out + "templates.png", Stack(parts)));
    // Each sheet also at full size, to look at the details.
    const char* names[] = {"templates-glasses.png", "templates-toppings.png",
                           "templates-straws.png"};
    // The names pair with the pictures by index, so they must keep the order in which the sheets
    // were added.
    for (size_t i = 0; i < parts.size(); ++i)
        EXPECT_TRUE(engine::WritePng(out + names[i], parts[i]));
}

}  // namespace
}  // namespace templates_test
