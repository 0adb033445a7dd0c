#include "app/GameLoop.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/input/sdl/SdlInput.h"
#include "engine/render/ImageIO.h"
#include "engine/render/gles/EglHeadless.h"
#include "engine/render/gles/GlesDevice.h"
#include "engine/render/sdl/SdlWindow.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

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
    Loop(engine::RenderDevice& device, const Options& options, const GameLoopSettings& settings)
        : device_(device), options_(options), settings_(settings) {}

    /// Returns false when the scene cannot be loaded.
    bool Start() {
        auto entry = ChooseScene(options_);
        if (!entry) return false;
        input_ = &engine::InputSystem::Install();
        engine::RenderSystem::Install(device_);
        runtime_.LoadSceneNow(*entry);
        return true;
    }

    engine::InputSystem& input() { return *input_; }
    bool Running() const {
        return runtime_.IsRunning() && (options_.frames < 0 || frames_ < options_.frames);
    }
    bool LastFrame() const { return options_.frames >= 0 && frames_ + 1 >= options_.frames; }

    void Frame(double dt) {
        runtime_.frame(dt);
        ++frames_;
    }

    /// Saves the screen when asked; false if that failed.
    bool Capture() {
        if (options_.screenshot.empty()) return true;
        bool ok = engine::CaptureScreen(device_, options_.screenshot);
        if (ok) engine::Log::Info("mixsip: saved " + options_.screenshot);
        return ok;
    }

    void Quit() { runtime_.Quit(); }
    long frames() const { return frames_; }
    int frameRate() const { return FrameRate(settings_); }

private:
    engine::RenderDevice& device_;
    const Options& options_;
    const GameLoopSettings& settings_;
    engine::Runtime runtime_;
    engine::InputSystem* input_ = nullptr;
    long frames_ = 0;
};

int RunHeadless(const Options& options, const GameLoopSettings& settings) {
    engine::EglHeadless headless(settings.width, settings.height, true);
    if (!headless.IsAvailable()) {
        engine::Log::Error("mixsip: no headless OpenGL ES context: " + headless.FailureReason());
        return 1;
    }
    engine::GlesDevice device([&headless] { return headless.Screen(); });
    Loop loop(device, options, settings);
    if (!loop.Start()) return 1;
    // Without --frames a headless run would never end: one second of frames.
    while (loop.Running() && (options.frames >= 0 || loop.frames() < loop.frameRate())) {
        loop.Frame(1.0 / loop.frameRate());
    }
    bool ok = loop.Capture();
    loop.Quit();
    return ok ? 0 : 1;
}

int RunWindowed(const Options& options, const GameLoopSettings& settings) {
    engine::SdlWindowOptions windowOptions;
    windowOptions.title = settings.title;
    windowOptions.width = settings.width;
    windowOptions.height = settings.height;
    engine::SdlWindow window(windowOptions);
    if (!window.IsOpen()) {
        engine::Log::Error("mixsip: no window (try --headless): " + window.FailureReason());
        return 1;
    }
    engine::GlesDevice device([&window] { return window.Screen(); });
    Loop loop(device, options, settings);
    if (!loop.Start()) return 1;
    bool ok = true;
    bool captured = false;
    Clock::time_point last = Clock::now();
    while (loop.Running()) {
        bool open = window.PumpEvents([&](const SDL_Event& event) {
            if (auto e =
                    engine::TranslateSdlEvent(event, window.WindowSize(), window.DrawableSize())) {
                loop.input().Queue(*e);
            }
        });
        if (!open) break;
        Clock::time_point now = Clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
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
        loop.Frame(0);
        ok = loop.Capture();
    }
    loop.Quit();
    return ok ? 0 : 1;
}

}  // namespace

int RunGame(const Options& options, const GameLoopSettings& settings) {
    return options.headless ? RunHeadless(options, settings) : RunWindowed(options, settings);
}

}  // namespace app
