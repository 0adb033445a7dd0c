// A body part drawn headlessly: its material's "_Color" and "_EmissionColor" reach the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "content/character/Parts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/render/Material.h"
#include "tests/content/character/CharacterTestSupport.h"

namespace content::character {
namespace {

// Draws one part per shade on a 64 by 64 headless screen and compares two of its pixels with
// colours worked out on the CPU. For each shade a fresh scene is built, the two material colours
// are set, one frame runs and the screen is read back. The opaque half must match Expected, the
// transparent half must still show the camera's background. kBackground feeds both the camera and
// the expected blend, so the two sides change together.
constexpr int kSize = 64;
const engine::Color kBackground{0, 0.4f, 0.8f, 1};
// The part's picture: this colour on its left half, transparent on its right.
constexpr std::array<int, 3> kSkin{200, 100, 50};

// Only the left eight of the sixteen columns are written; the test relies on the others staying
// transparent.
engine::PixelBuffer HalfSkinPicture() {
    engine::PixelBuffer picture(16, 8);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width / 2; ++x) {
            // The same colour as kSkin, which Expected works from, so the two must be changed
            // together.
            picture.SetPixel(x, y, {200, 100, 50, 255});
        }
    }
    return picture;
}

struct Shade {
    const char* what;
    engine::Color color;
    engine::Color emission;
};

int Byte(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

/// Picture times colour plus glow, blended by the picture's and the colour's opacity.
std::array<int, 3> Expected(const Shade& s) {
    const float channels[3] = {s.color.r, s.color.g, s.color.b};
    const float glow[3] = {s.emission.r, s.emission.g, s.emission.b};
    const float back[3] = {kBackground.r, kBackground.g, kBackground.b};
    std::array<int, 3> out{};
    for (size_t c = 0; c < 3; ++c) {
        // The glow is added after the tint and the sum is capped at 1 before blending: white with
        // a red glow of 0.5 gives 200/255 + 0.5, which is cut to 1. The glow's own alpha plays no
        // part, which the "transparent glow" shade checks.
        const float lit = std::min(1.0f, kSkin[c] / 255.0f * channels[c] + glow[c]);
        // For the half see-through shade, red is 200/255 * 0.5 over a background of 0, so 100, and
        // blue is 50/255 * 0.5 + 0.8 * 0.5, so 127.
        out[c] = Byte(lit * s.color.a + back[c] * (1 - s.color.a));
    }
    return out;
}

std::array<int, 3> Background() {
    return {Byte(kBackground.r), Byte(kBackground.g), Byte(kBackground.b)};
}

::testing::AssertionResult Near(std::array<uint8_t, 4> pixel, std::array<int, 3> want) {
    for (size_t c = 0; c < 3; ++c) {
        // The bytes are promoted to int, so the difference can go below zero without wrapping.
        // Three steps per channel are allowed for rounding, and alpha is not compared.
        if (std::abs(pixel[c] - want[c]) > 3) {
            return ::testing::AssertionFailure()
                   << "drew " << int{pixel[0]} << "," << int{pixel[1]} << "," << int{pixel[2]}
                   << ", wanted " << want[0] << "," << want[1] << "," << want[2];
        }
    }
    return ::testing::AssertionSuccess();
}

/// A camera looking at one part of two units by one at the origin.
struct PartScene {
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::MeshRenderer> part;
};

PartScene BuildPartScene() {
    PartScene scene;
    engine::GameObject& eye = engine::GameObject::Create("Camera");
    eye.transform().SetPosition({0, 0, -5});
    scene.camera = eye.AddComponent<engine::Camera>();
    scene.camera->orthographicSize = 1;
    scene.camera->backgroundColor = kBackground;
    std::vector<engine::Ref<engine::MeshRenderer>> skins;
    SkinPart(engine::GameObject::Create("Root"), {"Part", {2, 1}, {0.5f, 0.5f}, {}, 0},
             HalfSkinPicture(), skins);
    scene.part = skins.front();
    return scene;
}

TEST(CharacterSkinShaderTest, APartShowsItsPictureTimesItsColourPlusItsGlow) {
    testing::CharacterRuntime world(kSize, kSize);
    if (!world.device) GTEST_SKIP() << "no headless OpenGL ES context";
    const std::vector<Shade> shades = {
        {"as built", engine::Color::white(), {0, 0, 0, 1}},
        {"tinted", {0.5f, 1, 0, 1}, {0, 0, 0, 1}},
        {"glowing", engine::Color::white(), {0.2f, 0.4f, 0, 1}},
        {"tinted and glowing", {0.4f, 0.2f, 1, 1}, {0.3f, 0, 0.1f, 1}},
        {"half see-through", {1, 1, 1, 0.5f}, {0, 0, 0, 1}},
        {"transparent glow", engine::Color::white(), {0.5f, 0.5f, 0.5f, 0}},
    };
    for (const Shade& shade : shades) {
        SCOPED_TRACE(shade.what);
        PartScene scene;
        // Each shade gets its own scene, so no material colour carries over from the one before;
        // the references in scene are filled while it loads.
        world.rt.runtime().LoadSceneNow(
            {"SkinShader", "", -1, [&](engine::Scene&) { scene = BuildPartScene(); }});
        scene.part->material->SetColor("_Color", shade.color);
        scene.part->material->SetColor("_EmissionColor", shade.emission);
        world.rt.frame();
        world.device->SetRenderTarget(nullptr);
        const engine::PixelBuffer image = world.device->ReadPixels();
        auto pixel = [&](engine::Vector3 at) {
            engine::Vector3 s = scene.camera->WorldToScreenPoint(at);
            // Screen y counts up from the bottom but image rows count down from the top, so y = 0
            // is row 63.
            return image.Pixel(static_cast<int>(s.x), kSize - 1 - static_cast<int>(s.y));
        };
        // The part spans x from -1 to 1, so -0.5 and 0.5 are the middles of its opaque and
        // transparent halves, well away from the edge between them.
        EXPECT_TRUE(Near(pixel({-0.5f, 0, 0}), Expected(shade)));
        // No glow where the picture is transparent: the outline keeps its shape.
        EXPECT_TRUE(Near(pixel({0.5f, 0, 0}), Background()));
    }
}

}  // namespace
}  // namespace content::character
