#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/RenderDevice.h"
#include "engine/render/gles/GlesDevice.h"

union SDL_Event;

namespace engine {

struct SdlWindowOptions {
    std::string title;
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool highDpi = true;
    bool vsync = true;
    /// Empty lets SDL choose among the drivers that show a window, and the window fails with
    /// NoDisplay() when there is none; "offscreen" asks for a window that runs without a display.
    std::string videoDriver;
};

/// A desktop window with an OpenGL ES 3.0 context, current on the constructing thread.
/// Draw into it through `GlesDevice device([&] { return window.Screen(); });`.
class SdlWindow {
public:
    explicit SdlWindow(const SdlWindowOptions& options = {});
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    bool IsOpen() const;
    /// Why the window or its context could not be made; empty when open.
    const std::string& FailureReason() const;
    /// The window failed because nothing could show it (no display, or only a driver that draws
    /// nowhere). Not logged by the window: the caller says what to do instead.
    bool NoDisplay() const;

    void SetTitle(std::string_view title);
    /// In screen units; on a high-DPI display the drawable has more pixels than this.
    PixelSize WindowSize() const;
    /// In pixels, what the device renders into.
    PixelSize DrawableSize() const;
    /// The default framebuffer at the drawable size.
    GlesScreen Screen() const;
    void Swap();
    bool MakeCurrent();

    /// Hands every pending event to `handler`; returns false once the user asked to quit.
    bool PumpEvents(const std::function<void(const SDL_Event&)>& handler);
    /// As PumpEvents, but first sleeps until an event comes or `timeoutMs` pass: for a window
    /// that has nothing to draw.
    bool WaitEvents(const std::function<void(const SDL_Event&)>& handler, int timeoutMs);
    bool QuitRequested() const;

private:
    void Deliver(const SDL_Event& event, const std::function<void(const SDL_Event&)>& handler);

    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine
