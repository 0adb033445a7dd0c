/*
 * Opens an SDL window with an OpenGL ES 3.0 context and pumps its events. The constructor works in
 * stages (display check, video start, window, context) and stops at the first failure, leaving a
 * reason in the shared State that the other methods consult. Events pass through Deliver, which
 * notes a request to quit before the caller's handler sees them. Once set, the quit flag stays
 * set.
 */
#include "engine/render/sdl/SdlWindow.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/render/sdl/VideoDriver.h"

namespace engine {

struct SdlWindow::State {
    SDL_Window* window = nullptr;
    // Non-null exactly when the window is open. If creating it fails, the window is destroyed too,
    // so after construction both pointers are set or both are null.
    SDL_GLContext context = nullptr;
    // Set once SDL video has started, even if a later stage fails, so the destructor knows to shut
    // it down.
    bool videoStarted = false;
    bool quit = false;
    bool noDisplay = false;
    std::string failure;
};

namespace {

std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable gives a null pointer, from which a string_view must not be built, so it
    // reads as empty.
    return value != nullptr ? value : "";
}

}  // namespace

SdlWindow::SdlWindow(const SdlWindowOptions& options) : state_(std::make_unique<State>()) {
    auto fail = [this](const std::string& what) {
        // SDL_GetError holds the latest error only, so fail must run before any clean-up call that
        // could replace it.
        state_->failure = what + ": " + SDL_GetError();
        Log::Error("SdlWindow: " + state_->failure);
    };
    // Without a display SDL falls back to a driver that draws nowhere, and the program would
    // run unseen forever: refuse before that. The caller reports it.
    auto noDisplay = [this](std::string reason) {
        state_->noDisplay = true;
        state_->failure = std::move(reason);
    };
    const bool chosenByCaller = !options.videoDriver.empty();
    // The environment is examined only when the caller named no driver; a named one such as
    // "offscreen" may run without a display.
    if (chosenByCaller) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, options.videoDriver.c_str());
    } else if (auto reason =
                   MissingDisplayReason(Environment("DISPLAY"), Environment("WAYLAND_DISPLAY"),
                                        Environment("SDL_VIDEODRIVER"));
               !reason.empty()) {
        noDisplay(reason);
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        fail("SDL video could not start");
        return;
    }
    state_->videoStarted = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) driver = "";
    // A second check after start-up, because SDL may have chosen a virtual driver by itself. It is
    // accepted only if the caller asked for that very driver by name.
    if (IsVirtualVideoDriver(driver) && !(chosenByCaller && options.videoDriver == driver)) {
        noDisplay(std::string("SDL found no display and fell back to its '") + driver +
                  "' driver, which shows nothing");
        return;
    }

    // SDL reads these attributes when it creates the window and context, so they must be set
    // first. The colour, depth and stencil sizes are minimums, and the driver may give more.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    // A zero or negative size falls back to 1280 by 720, each side on its own: 0 by 500 becomes
    // 1280 by 500.
    int width = options.width > 0 ? options.width : 1280;
    int height = options.height > 0 ? options.height : 720;
    state_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (state_->window == nullptr) {
        fail("the window could not be created");
        return;
    }
    state_->context = SDL_GL_CreateContext(state_->window);
    if (state_->context == nullptr) {
        // Called before SDL_DestroyWindow so the message still describes the context failure.
        fail("no OpenGL ES 3.0 context");
        SDL_DestroyWindow(state_->window);
        state_->window = nullptr;
        return;
    }
    SDL_GL_MakeCurrent(state_->window, state_->context);
    // A refusal matters only when vsync was wanted, and even then the window stays usable.
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync) {
        Log::Warning(std::string("SdlWindow: vsync is not available: ") + SDL_GetError());
    }
}

// Releases in reverse order of creation: the context needs its window, and the window needs the
// video subsystem. Each step is guarded, so a constructor that stopped early is undone only as far
// as it got.
SdlWindow::~SdlWindow() {
    if (state_->context != nullptr) SDL_GL_DeleteContext(state_->context);
    if (state_->window != nullptr) SDL_DestroyWindow(state_->window);
    if (state_->videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::IsOpen() const {
    return state_->context != nullptr;
}

const std::string& SdlWindow::FailureReason() const {
    return state_->failure;
}

bool SdlWindow::NoDisplay() const {
    return state_->noDisplay;
}

void SdlWindow::SetTitle(std::string_view title) {
    if (state_->window == nullptr) return;
    // SDL needs a null-terminated string, which a string_view does not promise, hence the
    // temporary copy.
    SDL_SetWindowTitle(state_->window, std::string(title).c_str());
}

PixelSize SdlWindow::WindowSize() const {
    PixelSize size;
    if (state_->window != nullptr) SDL_GetWindowSize(state_->window, &size.width, &size.height);
    return size;
}

PixelSize SdlWindow::DrawableSize() const {
    PixelSize size;
    if (state_->window != nullptr) {
        SDL_GL_GetDrawableSize(state_->window, &size.width, &size.height);
    }
    return size;
}

GlesScreen SdlWindow::Screen() const {
    PixelSize size = DrawableSize();
    // Framebuffer 0 is the window's own. The size is queried on each call, so a resize shows up in
    // the next result.
    return {0, size.width, size.height};
}

void SdlWindow::Swap() {
    if (IsOpen()) SDL_GL_SwapWindow(state_->window);
}

// Needed again after another context has been made current on the thread. Returns false when the
// window is not open.
bool SdlWindow::MakeCurrent() {
    return IsOpen() && SDL_GL_MakeCurrent(state_->window, state_->context) == 0;
}

void SdlWindow::Deliver(const SDL_Event& event,
                        const std::function<void(const SDL_Event&)>& handler) {
    if (event.type == SDL_QUIT) state_->quit = true;
    // SDL sends SDL_QUIT on a close only when the last window goes, so a close aimed at this
    // window is checked as well. Comparing the ids keeps another window's close from ending this
    // one.
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE &&
        state_->window != nullptr && event.window.windowID == SDL_GetWindowID(state_->window)) {
        state_->quit = true;
    }
    // The flag is already set here, so a handler that calls QuitRequested() gets the current
    // answer. An empty handler is allowed.
    if (handler) handler(event);
}

bool SdlWindow::PumpEvents(const std::function<void(const SDL_Event&)>& handler) {
    // Without video there is nothing to poll, so the call just reports the flag.
    if (!state_->videoStarted) return !state_->quit;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) Deliver(event, handler);
    return !state_->quit;
}

bool SdlWindow::WaitEvents(const std::function<void(const SDL_Event&)>& handler, int timeoutMs) {
    if (!state_->videoStarted) return !state_->quit;
    SDL_Event event;
    // The wait takes the event off the queue, so it must be delivered here or it would be lost.
    // PumpEvents then drains whatever else arrived, and on a timeout it simply finds the queue as
    // it is.
    if (SDL_WaitEventTimeout(&event, timeoutMs) != 0) Deliver(event, handler);
    return PumpEvents(handler);
}

bool SdlWindow::QuitRequested() const {
    return state_->quit;
}

}  // namespace engine
