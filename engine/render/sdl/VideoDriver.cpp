/*
 * Judges by string comparison alone, without calling SDL: a non-empty driver list settles the
 * answer, and the two display values count only when it is empty.
 */
#include "engine/render/sdl/VideoDriver.h"

namespace engine {

bool IsVirtualVideoDriver(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

std::string MissingDisplayReason(std::string_view display, std::string_view waylandDisplay,
                                 std::string_view sdlVideoDriver) {
    if (!sdlVideoDriver.empty()) {
        bool anyReal = false;
        // Stepping past the last comma ends the loop: "dummy,x11" has size 9, gives names at 0 and
        // 6, then start becomes 10. Empty names are skipped.
        for (size_t start = 0; start <= sdlVideoDriver.size();) {
            size_t comma = sdlVideoDriver.find(',', start);
            if (comma == std::string_view::npos) comma = sdlVideoDriver.size();
            std::string_view name = sdlVideoDriver.substr(start, comma - start);
            if (!name.empty() && !IsVirtualVideoDriver(name)) anyReal = true;
            start = comma + 1;
        }
        if (!anyReal) {
            return "SDL_VIDEODRIVER is '" + std::string(sdlVideoDriver) + "', which shows nothing";
        }
        return {};
    }
    if (display.empty() && waylandDisplay.empty()) return "DISPLAY and WAYLAND_DISPLAY are unset";
    return {};
}

}  // namespace engine
