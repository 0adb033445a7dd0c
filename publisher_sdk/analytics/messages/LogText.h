#pragma once

#include <string>

#include "publisher_sdk/analytics/messages/KeyMark.h"

namespace publisher_sdk {

/// The message's compact JSON text, the same as json.dump(). Plain text members, nearly all of
/// them, are copied as they are instead of going through the general escaping.
std::string LogText(const LogJson& json);

}  // namespace publisher_sdk
