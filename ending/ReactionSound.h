#pragma once

#include <string_view>

namespace ending {

/// Plays a sound of the game's list at full volume scale; nothing when no sound manager runs.
void PlayReactionSound(std::string_view key);

}  // namespace ending
