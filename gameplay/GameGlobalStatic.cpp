/*
 * Keeps the mode label in a service object and returns a reference that callers can assign
 * through.
 */
#include "gameplay/GameGlobalStatic.h"

#include "engine/core/Service.h"

namespace gameplay {

namespace {
struct Mode {
    std::string label = "normal";
};
}  // namespace

std::string& GameGlobalStatic::CurrentGameMode() {
    return engine::Service<Mode>().label;
}

}  // namespace gameplay
