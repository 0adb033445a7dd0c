#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/input/InputEvent.h"

namespace engine::detail {

/// The event's fields that matter for its type, under "event" (its type's name) and short keys.
nlohmann::json EventToJson(const InputEvent& event);
/// Reads what EventToJson wrote; on a bad line, false with `error` saying which field is wrong.
bool EventFromJson(const nlohmann::json& line, InputEvent& event, std::string& error);

}  // namespace engine::detail
