#pragma once

#include <string>
#include <string_view>

namespace engine {

/// SDL's drivers that show nothing to a person ("offscreen", "dummy", "evdev").
bool IsVirtualVideoDriver(std::string_view driver);

/// Why no window could be seen, judged from the environment before SDL starts; empty when a
/// display may be there. `sdlVideoDriver` is $SDL_VIDEODRIVER (a name or a comma list): naming
/// a real driver is trusted even without DISPLAY (e.g. "kmsdrm" on a console).
std::string MissingDisplayReason(std::string_view display, std::string_view waylandDisplay,
                                 std::string_view sdlVideoDriver);

}  // namespace engine
