#pragma once

#include <optional>

#include "engine/input/InputEvent.h"
#include "engine/render/RenderDevice.h"

union SDL_Event;

namespace engine {

/// Our event for an SDL event, or nothing for events the game does not read. Window
/// coordinates (top-left origin, screen units) become drawable pixels from the bottom-left.
std::optional<InputEvent> TranslateSdlEvent(const SDL_Event& event, PixelSize windowSize,
                                            PixelSize drawableSize);
KeyCode KeyFromSdl(int sdlKeycode);

}  // namespace engine
