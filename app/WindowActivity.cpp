#include "app/WindowActivity.h"

#include <SDL2/SDL.h>

#include "engine/core/Runtime.h"

namespace app {

void WindowActivity::Handle(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT) return;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            SetHidden(true);
            break;
        // X11 sends "shown" for a map and "restored" after an iconified state; either means
        // the window can be seen again, and an exposed window is being drawn on.
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_EXPOSED:
            SetHidden(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            SetFocused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            SetFocused(false);
            break;
        default:
            break;
    }
}

bool WindowActivity::TakeResumed() {
    bool resumed = resumed_;
    resumed_ = false;
    return resumed;
}

void WindowActivity::SetHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (!hidden) resumed_ = true;
    runtime_.SendPause(hidden);
}

void WindowActivity::SetFocused(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    runtime_.SendFocus(focused);
}

}  // namespace app
