#pragma once

#include <string_view>

namespace engine {

/// Standard reason phrase ("Not Found" for 404); empty for codes without one.
std::string_view HttpStatusName(long status);

inline bool IsHttpSuccess(long status) {
    return status >= 200 && status < 300;
}

}  // namespace engine
