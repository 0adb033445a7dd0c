/*
 * Builds the log line's text; an empty colour string still adds the tags, only nullopt omits them.
 */
#include "publisher_sdk/core/host/ZorvanLog.h"

namespace publisher_sdk::detail {

std::string ColorLogLine(const std::optional<std::string>& color, std::string_view message) {
    if (!color) return std::string(message);
    return "<color=" + *color + "> " + std::string(message) + " </color>";
}

}  // namespace publisher_sdk::detail
