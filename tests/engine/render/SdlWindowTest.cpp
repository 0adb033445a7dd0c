#include "engine/render/sdl/SdlWindow.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/gles/EglHeadless.h"
#include "engine/render/gles/GlesDevice.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace engine {
namespace {

using engine::rendertest::PixelNear;

class SdlWindowTest : public ::testing::Test {
protected:
    // Mesa leaks a few bytes each time its driver is unloaded, which SDL does when the window
    // closes. A context that outlives the window keeps the driver loaded, so the leak checker
    // of the sanitizer build sees only our own allocations.
    EglHeadless keepDriverLoaded_{1, 1, true};
    void SetUp() override {
        SdlWindowOptions options;
        options.title = "render test";
        options.width = 96;
        options.height = 64;
        options.videoDriver = "offscreen";  // never pops up a window, display or not
        window_ = std::make_unique<SdlWindow>(options);
        if (!window_->IsOpen()) GTEST_SKIP() << window_->FailureReason();
    }
    std::unique_ptr<SdlWindow> window_;
};

TEST_F(SdlWindowTest, DeviceDrawsIntoTheWindowAtItsDrawableSize) {
    EXPECT_EQ(window_->WindowSize(), (PixelSize{96, 64}));
    PixelSize drawable = window_->DrawableSize();
    EXPECT_GE(drawable.width, 96);
    EXPECT_GE(drawable.height, 64);
    GlesDevice device([this] { return window_->Screen(); });
    EXPECT_EQ(device.DrawableSize(), drawable);
    device.Clear({0, 1, 0, 1});
    PixelBuffer image = device.ReadPixels();
    EXPECT_EQ(image.width, drawable.width);
    EXPECT_TRUE(PixelNear(image, drawable.width - 1, 0, {0, 255, 0, 255}));
    window_->Swap();
}

TEST_F(SdlWindowTest, PumpHandsEveryEventToTheCallerAndReportsQuit) {
    SDL_Event custom{};
    custom.type = SDL_USEREVENT;
    custom.user.code = 42;
    SDL_PushEvent(&custom);
    std::vector<int> codes;
    auto collect = [&](const SDL_Event& event) {
        if (event.type == SDL_USEREVENT) codes.push_back(event.user.code);
    };
    EXPECT_TRUE(window_->PumpEvents(collect));
    EXPECT_EQ(codes, std::vector<int>{42});
    EXPECT_FALSE(window_->QuitRequested());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window_->PumpEvents(collect));
    EXPECT_TRUE(window_->QuitRequested());
}

}  // namespace
}  // namespace engine
