#include "app/GameLoop.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "app/AutoplayDriver.h"
#include "app/MenuShortcut.h"
#include "app/Session.h"
#include "app/WindowActivity.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/StartupHooks.h"
#include "engine/core/Time.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/input/sdl/SdlInput.h"
#include "engine/render/ImageIO.h"
#include "engine/render/gles/EglHeadless.h"
#include "engine/render/gles/GlesDevice.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

// While hidden the loop sleeps in the event queue; it wakes this often to notice a quit.
constexpr int kHiddenWaitMs = 500;

std::optional<engine::SceneEntry> ChooseScene(const Options& options) {
    if (!options.scene.empty()) {
        auto entry = engine::SceneRegistry::Find(options.scene);
        if (!entry) engine::Log::Error("mixsip: no scene named '" + options.scene + "'");
        return entry;
    }
    auto entry = engine::SceneRegistry::FindByIndex(0);
    if (!entry) engine::Log::Error("mixsip: no scene to start: none has build index 0");
    return entry;
}

int FrameRate(const GameLoopSettings& settings) {
    int fps = engine::Time::targetFrameRate();
    return fps > 0 ? fps : (settings.defaultFrameRate > 0 ? settings.defaultFrameRate : 60);
}

/// The part of the program that is the same with and without a window.
class Loop {
public:
    Loop(engine::Runtime& runtime, engine::RenderDevice& device, const Options& options,
         const GameLoopSettings& settings, Session* session, engine::PixelSize screen)
        : runtime_(runtime),
          device_(device),
          options_(options),
          settings_(settings),
          session_(session),
          screen_(screen),
          shortcut_(options.openMenu),
          autoplay_(options.autoplay, options.autoplayShots, FrameRate(settings)) {}

    /// Returns false when the scene cannot be loaded.
    bool Start() {
        auto entry = ChooseScene(options_);
        if (!entry) return false;
        input_ = &engine::InputSystem::Install();
        if (session_ != nullptr) session_->Attach(*input_, screen_.width, screen_.height);
        engine::RenderSystem::Install(device_);
        // The interface reads the pointer first and draws over the cameras; animation runs
        // before it, so a frame shows the pose it computed.
        engine::AnimationSystem::Install();
        engine::UiSystem::Install();
        // Headless runs are heard by nobody: they mix into nothing.
        engine::AudioSystem::Install(options_.headless ? engine::AudioOutput::Null
                                                       : engine::AudioOutput::Device);
        engine::StartupHooks::Run(engine::StartupPhase::BeforeSceneLoad);
        runtime_.LoadSceneNow(*entry);
        engine::StartupHooks::Run(engine::StartupPhase::AfterSceneLoad);
        return true;
    }

    engine::InputSystem& input() { return *input_; }
    bool Running() const {
        return runtime_.IsRunning() && (options_.frames < 0 || frames_ < options_.frames) &&
               !autoplay_.done();
    }
    const AutoplayDriver& autoplay() const { return autoplay_; }
    bool LastFrame() const { return options_.frames >= 0 && frames_ + 1 >= options_.frames; }

    /// The seconds the next frame advances by: the session's step, else `measured`.
    double Step(double measured) const {
        return session_ != nullptr ? session_->NextStep(1.0 / frameRate()) : measured;
    }

    void Frame(double dt) {
        runtime_.frame(dt);
        shortcut_.AfterFrame();
        autoplay_.AfterFrame(device_);
        if (session_ != nullptr) session_->FrameRan(dt);
        ++frames_;
    }

    /// Saves the screen when asked; false if that failed.
    bool Capture() {
        if (options_.screenshot.empty()) return true;
        const std::filesystem::path folder =
            std::filesystem::path(options_.screenshot).parent_path();
        std::error_code ignored;  // a folder that cannot be made shows as the write's own error
        if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
        bool ok = engine::CaptureScreen(device_, options_.screenshot);
        if (ok) engine::Log::Info("mixsip: saved " + options_.screenshot);
        return ok;
    }

    void Quit() {
        if (session_ != nullptr) session_->Finish();
        runtime_.Quit();
    }
    long frames() const { return frames_; }
    int frameRate() const { return FrameRate(settings_); }

private:
    engine::Runtime& runtime_;
    engine::RenderDevice& device_;
    const Options& options_;
    const GameLoopSettings& settings_;
    Session* session_;
    engine::PixelSize screen_;
    engine::InputSystem* input_ = nullptr;
    MenuShortcut shortcut_;
    AutoplayDriver autoplay_;
    long frames_ = 0;
};

int RunHeadless(Loop& loop, const Options& options) {
    // Without --frames a headless run would never end: one second of frames, or an autoplay's
    // level (which fails by itself when a step stalls) within two minutes.
    const long limit = loop.frameRate() * (loop.autoplay().enabled() ? 120L : 1L);
    while (loop.Running() && (options.frames >= 0 || loop.frames() < limit)) {
        loop.Frame(loop.Step(1.0 / loop.frameRate()));
    }
    bool ok = loop.Capture();
    loop.Quit();
    const bool played =
        !loop.autoplay().enabled() || (loop.autoplay().done() && !loop.autoplay().failed());
    if (!played) engine::Log::Error("mixsip: the autoplay did not finish its level");
    return ok && played ? 0 : 1;
}

int RunWindowed(Loop& loop, engine::Runtime& runtime, engine::SdlWindow& window,
                const Options& options) {
    WindowActivity activity(runtime);
    auto handle = [&](const SDL_Event& event) {
        activity.Handle(event);
        if (auto e = engine::TranslateSdlEvent(event, window.WindowSize(), window.DrawableSize())) {
            loop.input().Queue(*e);
        }
    };
    bool ok = true;
    bool captured = false;
    Clock::time_point last = Clock::now();
    while (loop.Running()) {
        // Hidden, there is nothing to draw: sleep until the window changes instead of spinning.
        bool open = activity.Hidden() ? window.WaitEvents(handle, kHiddenWaitMs)
                                      : window.PumpEvents(handle);
        if (!open) break;
        if (activity.Hidden()) continue;
        Clock::time_point now = Clock::now();
        // The game's clocks stood still while hidden, as a phone's do in the background.
        if (activity.TakeResumed()) last = now;
        // A recorded session steps by a fixed time whatever the machine does, so its replay can.
        double dt = loop.Step(std::chrono::duration<double>(now - last).count());
        last = now;
        bool capture = loop.LastFrame() && !options.screenshot.empty();
        loop.Frame(dt);
        if (capture) {
            ok = loop.Capture();
            captured = true;
        }
        window.Swap();
        // Without vsync, wait out the rest of the frame rather than spin.
        auto budget = std::chrono::duration<double>(1.0 / loop.frameRate());
        auto spent = Clock::now() - now;
        if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
    if (!captured && !options.screenshot.empty()) {
        // Closed before a last frame was known: draw one more to capture.
        loop.Frame(loop.Step(0));
        ok = loop.Capture();
    }
    loop.Quit();
    return ok ? 0 : 1;
}

}  // namespace

GameScreen::GameScreen() = default;
GameScreen::~GameScreen() = default;

bool GameScreen::Open(bool headless, const GameLoopSettings& settings) {
    if (headless) {
        headless_ = std::make_unique<engine::EglHeadless>(settings.width, settings.height, true);
        if (!headless_->IsAvailable()) {
            engine::Log::Error("mixsip: no headless OpenGL ES context: " +
                               headless_->FailureReason());
            return false;
        }
        device_ = std::make_unique<engine::GlesDevice>([this] { return headless_->Screen(); });
        return true;
    }
    engine::SdlWindowOptions windowOptions;
    windowOptions.title =
        settings.title.empty() ? engine::Application::productName() : settings.title;
    windowOptions.width = settings.width;
    windowOptions.height = settings.height;
    window_ = std::make_unique<engine::SdlWindow>(windowOptions);
    if (window_->NoDisplay()) {
        engine::Log::Error("mixsip: no display: use --headless (" + window_->FailureReason() + ")");
        return false;
    }
    if (!window_->IsOpen()) {
        engine::Log::Error("mixsip: no window (try --headless): " + window_->FailureReason());
        return false;
    }
    device_ = std::make_unique<engine::GlesDevice>([this] { return window_->Screen(); });
    return true;
}

int RunGame(engine::Runtime& runtime, GameScreen& screen, const Options& options,
            const GameLoopSettings& defaults, Session* session) {
    GameLoopSettings settings = defaults;
    if (options.width > 0 && options.height > 0) {
        settings.width = options.width;
        settings.height = options.height;
    }
    if (!screen.Open(options.headless, settings)) return 1;
    engine::PixelSize size{settings.width, settings.height};
    if (screen.window() != nullptr) size = screen.window()->DrawableSize();
    Loop loop(runtime, screen.device(), options, settings, session, size);
    if (!loop.Start()) return 1;
    if (screen.window() == nullptr) return RunHeadless(loop, options);
    return RunWindowed(loop, runtime, *screen.window(), options);
}

}  // namespace app
