#pragma once

#include <memory>
#include <string>

#include "engine/ui/UiSprite.h"

namespace content {

/// The registry name of an icon: "icon/" followed by its key.
std::string IconName(const std::string& key);

/// Registers `key`'s icon as the emoji `utf8` from the colour emoji font.
void RegisterIcon(const std::string& key, const std::string& utf8);

/// The interface's own icons (modes, music, sound, back) and a few drinks and fruit.
void RegisterInterfaceIcons();

/// The icon registered for `key`; null (without a log line) when there is none.
std::shared_ptr<engine::UiSprite> Icon(const std::string& key);

}  // namespace content
