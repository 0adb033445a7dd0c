// Three reactions drawn headlessly as a player sees them: the body changes colour, the props and
// particles of the reaction are on screen. Each picture is kept in out/.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "ending/CharacterEndingHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/render/ImageIO.h"
#include "tests/content/character/CharacterTestSupport.h"

namespace content::character {
namespace {

using gameplay::EndingType;

// The runtime is created at this size, and At uses the height to flip rows, so both must go on
// using the same constants.
constexpr int kWidth = 360;
constexpr int kHeight = 640;

using Rgb = std::array<int, 3>;

// Tests stage the character, shoot it at rest, start a reaction, shoot again and compare pixels.
// Comparing with the resting picture keeps the checks independent of the colours the background
// already has.
class CharacterPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp also skips the test body, which would otherwise use a device that is
        // not there.
        if (!world.device) GTEST_SKIP() << "no headless OpenGL ES context";
        view = world.Stage();
    }

    // Runs one frame so there is something fresh to read, then reads back from the default render
    // target. Every shot therefore moves time on by a frame. The name becomes part of a file name,
    // and shooting the same name again replaces the earlier picture.
    engine::PixelBuffer Shoot(const std::string& name) {
        world.rt.frame();
        world.device->SetRenderTarget(nullptr);
        engine::PixelBuffer image = world.device->ReadPixels();
        const std::filesystem::path out = std::filesystem::path(MIXSIP_SOURCE_DIR) / "out";
        std::filesystem::create_directories(out);
        engine::WritePng(out / ("character-" + name + ".png"), image);
        return image;
    }

    /// The mean colour of a few pixels around a point of the part at `path`, in its own space.
    Rgb At(const engine::PixelBuffer& image, const char* path, engine::Vector3 local) const {
        const engine::Transform* part = view.model->transform().Find(path);
        EXPECT_NE(part, nullptr) << path;
        // A fatal assertion cannot be used in a function that returns a value, so the missing part
        // is reported above and the function leaves by hand.
        if (part == nullptr) return {};
        engine::Vector3 s = view.camera->WorldToScreenPoint(part->TransformPoint(local));
        const int cx = static_cast<int>(s.x);
        // Screen y counts up from the bottom while image rows count down from the top. With a
        // height of 640, screen y 0 becomes row 639 and screen y 639 becomes row 0.
        const int cy = kHeight - 1 - static_cast<int>(s.y);
        Rgb sum{0, 0, 0};
        int n = 0;
        // Averages a block of 5 by 5 pixels, so one odd pixel on an edge does not decide the
        // result. Pixels outside the image are left out of both the sum and the count.
        for (int y = cy - 2; y <= cy + 2; ++y) {
            for (int x = cx - 2; x <= cx + 2; ++x) {
                if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
                auto p = image.Pixel(x, y);
                for (int c = 0; c < 3; ++c)
                    sum[static_cast<size_t>(c)] += p[static_cast<size_t>(c)];
                ++n;
            }
        }
        // The floor of 1 avoids dividing by zero when the whole block is off screen; the result is
        // then black.
        for (int& c : sum) c /= std::max(n, 1);
        return sum;
    }

    static int Count(const engine::PixelBuffer& image, const std::function<bool(Rgb)>& matches) {
        int n = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                auto p = image.Pixel(x, y);
                n += matches({p[0], p[1], p[2]});
            }
        }
        return n;
    }

    // Starts the reaction and lets the given time pass, so that clips, tints and particles are
    // under way before the picture is taken.
    void React(EndingType type, double seconds) {
        StageReaction(view, {type, 1});
        world.rt.advance(seconds);
    }

    // Declared before the view so that it outlives it: the view refers to objects living in this
    // runtime.
    testing::CharacterRuntime world{kWidth, kHeight};
    CharacterView view;
};

// Skin just below the mouth, which every pose keeps in view.
constexpr const char* kHead = "Rig/Torso/Neck/Head";
// Given in the space of the part at kHead, so the sampled spot follows the head through every
// pose. kBelly belongs to kTorso in the same way.
const engine::Vector3 kChin{0.28f, 0.2f, 0};
constexpr const char* kTorso = "Rig/Torso";
const engine::Vector3 kBelly{0.3f, 0.3f, 0};

TEST_F(CharacterPicturesTest, ZombieTurnsTheSkinGreen) {
    const Rgb before = At(Shoot("idle"), kHead, kChin);
    EXPECT_GT(before[0], before[1] + 20) << "rested skin is warm";
    React(EndingType::Zombie, 2.0);
    const Rgb after = At(Shoot("zombie"), kHead, kChin);
    EXPECT_GT(after[1], after[0] + 40);
    EXPECT_LT(after[2], before[2] - 40);
}

TEST_F(CharacterPicturesTest, OnFireScorchesTheBodyAndFlamesCoverTheLegs) {
    // Bright red, middling green and little blue: (250, 150, 40) counts as flame, while (250, 230,
    // 40) is too yellow and (250, 150, 120) too pale.
    auto flame = [](Rgb p) { return p[0] > 230 && p[1] > 80 && p[1] < 215 && p[2] < 90; };
    const engine::PixelBuffer idle = Shoot("idle");
    const Rgb before = At(idle, kTorso, kBelly);
    React(EndingType::Hot, 2.5);
    const engine::PixelBuffer hot = Shoot("hot");
    const Rgb after = At(hot, kTorso, kBelly);
    EXPECT_LT(after[2], before[2] - 60) << "the pink shirt burns to orange-red";
    EXPECT_GT(after[0], 150);
    // The margin of 2000 is a little under 1% of the 230,400 pixels in the picture, and it is
    // added to what already looked like flame at rest.
    EXPECT_GT(Count(hot, flame), Count(idle, flame) + 2000);
}

// These set the skins' glow to opaque black as they tint: the skin takes the tint and nothing
// around the figure turns dark.
TEST_F(CharacterPicturesTest, RattingAndTreeTintTheSkinByTheirColour) {
    struct Case {
        EndingType type;
        // A pointer to member lets each case name the handler's colour field, which is then read
        // from the handler of the freshly staged view.
        engine::Color ending::CharacterEndingHandler::*colour;
        // Skin that the reaction's props leave uncovered: whiskers cross the rat's chin, the
        // vine wraps the tree's body.
        const char* part;
        engine::Vector3 at;
    };
    const Case cases[] = {
        {EndingType::Ratting, &ending::CharacterEndingHandler::ColorRatting, kTorso, kBelly},
        {EndingType::TransformTree, &ending::CharacterEndingHandler::ColorTree, kHead, kChin}};
    for (const Case& c : cases) {
        SCOPED_TRACE(gameplay::ToString(c.type));
        // Stages anew for each case, so the second reaction starts from rested skin and not from
        // the first one's tint.
        view = world.Stage();
        const engine::PixelBuffer idle = Shoot("idle");
        const Rgb rested = At(idle, c.part, c.at);
        const engine::Color tint = view.handler.Get()->*c.colour;
        React(c.type, 2.0);
        const engine::PixelBuffer tinted = Shoot(gameplay::ToString(c.type));
        const Rgb after = At(tinted, c.part, c.at);
        const float channels[3] = {tint.r, tint.g, tint.b};
        for (size_t i = 0; i < 3; ++i) {
            // The tint multiplies the rested colour channel by channel: a rested value of 200
            // under a tint of 0.5 should come out at 100, give or take 8.
            EXPECT_NEAR(after[i], rested[i] * channels[i], 8) << "channel " << i;
        }
        auto dark = [](Rgb p) { return p[0] + p[1] + p[2] < 90; };
        EXPECT_LT(Count(tinted, dark), Count(idle, dark) + 2000);
    }
}

TEST_F(CharacterPicturesTest, RichDanceRainsGoldCoins) {
    auto gold = [](Rgb p) { return p[0] > 200 && p[1] > 120 && p[1] < 225 && p[2] < 90; };
    const engine::PixelBuffer idle = Shoot("idle");
    React(EndingType::Rich, 2.5);
    const engine::PixelBuffer rich = Shoot("rich");
    // The count proves that coins are alive, and the pixel check after it that they can be seen.
    EXPECT_GT(view.handler->GoldRain->particleCount(), 30);
    EXPECT_GT(Count(rich, gold), Count(idle, gold) + 1500);
}

}  // namespace
}  // namespace content::character
