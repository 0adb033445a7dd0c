/*
 * Formats a float with std::to_chars, then rewrites any exponent with a capital E, an explicit
 * sign and at least two digits.
 */
#include "core/FloatText.h"

#include <charconv>
#include <cmath>

namespace core {

std::string FloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // The shortest round-trip form of a float is far below 32 characters, so it fits.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    std::string text(buf, end);
    auto e = text.find('e');
    if (e != std::string::npos) {
        std::string mantissa = text.substr(0, e);
        std::string exponent = text.substr(e + 1);
        char sign = '+';
        // For "1e-05" the sign becomes '-' and the digits "05", giving "1E-05".
        if (!exponent.empty() && (exponent[0] == '-' || exponent[0] == '+')) {
            sign = exponent[0];
            exponent.erase(0, 1);
        }
        while (exponent.size() < 2) exponent.insert(0, "0");
        text = mantissa + "E" + sign + exponent;
    }
    return text;
}

}  // namespace core
