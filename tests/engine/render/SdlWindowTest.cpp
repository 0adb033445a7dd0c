/*
 * Opens SDL windows to check drawing, event handling and the refusal to open where nothing could
 * be seen. SdlWindowTest names the offscreen driver in its options, so it runs with or without a
 * display. NoDisplayTest works through environment variables instead and restores them afterwards.
 * Pushed events go into SDL's own queue, which the window empties in PumpEvents.
 */
#include "engine/render/sdl/SdlWindow.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/gles/EglHeadless.h"
#include "engine/render/gles/GlesDevice.h"
#include "engine/render/sdl/VideoDriver.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/engine/render/ScopedVariable.h"

namespace engine {
namespace {

using engine::rendertest::PixelNear;
using engine::rendertest::ScopedVariable;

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
        // A machine without a usable driver says nothing about the window code, so the test is
        // skipped and not failed.
        if (!window_->IsOpen()) GTEST_SKIP() << window_->FailureReason();
    }
    std::unique_ptr<SdlWindow> window_;
};

TEST_F(SdlWindowTest, DeviceDrawsIntoTheWindowAtItsDrawableSize) {
    EXPECT_EQ(window_->WindowSize(), (PixelSize{96, 64}));
    PixelSize drawable = window_->DrawableSize();
    // On a high-density display the drawable can have more pixels than the window has units, so it
    // may be larger but not smaller.
    EXPECT_GE(drawable.width, 96);
    EXPECT_GE(drawable.height, 64);
    GlesDevice device([this] { return window_->Screen(); });
    EXPECT_EQ(device.DrawableSize(), drawable);
    device.Clear({0, 1, 0, 1});
    PixelBuffer image = device.ReadPixels();
    EXPECT_EQ(image.width, drawable.width);
    // The last column is reached only if drawing covers the whole drawable width.
    EXPECT_TRUE(PixelNear(image, drawable.width - 1, 0, {0, 255, 0, 255}));
    // Swapped after reading, since a swap can leave the back buffer undefined.
    window_->Swap();
}

TEST_F(SdlWindowTest, PumpHandsEveryEventToTheCallerAndReportsQuit) {
    SDL_Event custom{};
    custom.type = SDL_USEREVENT;
    custom.user.code = 42;
    SDL_PushEvent(&custom);
    std::vector<int> codes;
    // SDL may queue events of its own, for instance when a window opens, so the callback picks out
    // the kind pushed here.
    auto collect = [&](const SDL_Event& event) {
        if (event.type == SDL_USEREVENT) codes.push_back(event.user.code);
    };
    EXPECT_TRUE(window_->PumpEvents(collect));
    // One entry exactly: the event was handed over, and only once.
    EXPECT_EQ(codes, std::vector<int>{42});
    EXPECT_FALSE(window_->QuitRequested());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // The quit makes PumpEvents return false at once, and QuitRequested still tells of it
    // afterwards.
    EXPECT_FALSE(window_->PumpEvents(collect));
    EXPECT_TRUE(window_->QuitRequested());
}

// One set of arguments for MissingDisplayReason, with an empty string where nothing is given, and
// whether a missing display is expected.
struct DisplayCase {
    const char* name;
    const char* display;
    const char* wayland;
    const char* driver;
    bool missing;
};

TEST(MissingDisplayReasonTest, OnlyARealDisplayOrANamedRealDriverIsTrusted) {
    // A named driver outweighs the display values: ":0" with "offscreen" counts as missing, while
    // no display with "kmsdrm" does not. In a list, one driver that can show something is enough,
    // as in "offscreen,x11".
    const DisplayCase cases[] = {
        {"X display", ":0", "", "", false},
        {"Wayland display", "", "wayland-0", "", false},
        {"nothing", "", "", "", true},
        {"real driver named on a console", "", "", "kmsdrm", false},
        {"virtual driver named despite a display", ":0", "", "offscreen", true},
        {"dummy", "", "", "dummy", true},
        {"list with a real driver", "", "", "offscreen,x11", false},
        {"list of virtual drivers", ":0", "", "dummy,offscreen", true},
    };
    for (const auto& c : cases) {
        // The reason is empty when there is a display, so any text means missing.
        EXPECT_EQ(!MissingDisplayReason(c.display, c.wayland, c.driver).empty(), c.missing)
            << c.name;
    }
}

// The members save the variables before the test body changes them and restore them however it
// ends, so later tests in the process are unaffected.
class NoDisplayTest : public ::testing::Test {
protected:
    ScopedVariable display_{"DISPLAY"};
    ScopedVariable wayland_{"WAYLAND_DISPLAY"};
    ScopedVariable driver_{"SDL_VIDEODRIVER"};
};

TEST_F(NoDisplayTest, WithoutADisplayTheWindowRefusesAtOnceAndLeavesTheWordsToTheCaller) {
    display_.Unset();
    wayland_.Unset();
    driver_.Unset();
    LogCapture log;
    SdlWindow window;
    EXPECT_FALSE(window.IsOpen());
    EXPECT_TRUE(window.NoDisplay());
    EXPECT_NE(window.FailureReason().find("DISPLAY"), std::string::npos);
    // Nothing is logged; the caller has NoDisplay and FailureReason from which to word its own
    // message.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(NoDisplayTest, AFallBackToADriverThatShowsNothingIsRefused) {
    // x11 is tried first and finds no server; SDL then settles on offscreen.
    display_.Unset();
    wayland_.Unset();
    // By the rules in the table above, a list that contains x11 is not missing a display, so the
    // refusal has to come from the driver SDL actually settled on.
    driver_.Set("x11,offscreen");
    SdlWindow window;
    EXPECT_FALSE(window.IsOpen());
    EXPECT_TRUE(window.NoDisplay()) << window.FailureReason();
    EXPECT_NE(window.FailureReason().find("offscreen"), std::string::npos)
        << window.FailureReason();
}

}  // namespace
}  // namespace engine
