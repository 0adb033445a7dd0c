#pragma once

#include "engine/core/GameObject.h"

namespace presentation::menus {

/// Template names of the library's generic pop-ups.
inline constexpr const char* kPopupMessageTemplate = "PopupMessage";
inline constexpr const char* kPopupCommonTemplate = "PopupCommon";

/// A message pop-up: title ribbon, message, close cross, an accept button and an icon slot.
void BuildPopupMessage(engine::GameObject& root);
/// A confirm pop-up: question with "Yes" and "No".
void BuildPopupCommon(engine::GameObject& root);
/// Registers both builders with the current runtime's templates (engine::Assets).
void RegisterPopupTemplates();

}  // namespace presentation::menus
