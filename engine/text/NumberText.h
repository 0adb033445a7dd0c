#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

/// Numbers written for players in a culture, with the standard numeric format strings:
/// "N<d>" grouped with d decimals (default 2), "F<d>" ungrouped with d decimals, "P<d>" a
/// fraction as a grouped percentage, "D<d>" an integer padded to d digits. Letters are
/// case-blind, d is 0..15. Midpoints round away from zero. A bad format string is logged and
/// written as "N0".
class NumberText {
public:
    /// In `Culture::Current()`.
    static std::string Format(double value, std::string_view format);
    static std::string Format(double value, std::string_view format, const std::string& culture);
    static std::string Format(int64_t value, std::string_view format);
    static std::string Format(int64_t value, std::string_view format, const std::string& culture);
    /// Any other integer (int, unsigned, size_t, ...), written exactly.
    template <std::integral I>
    static std::string Format(I value, std::string_view format) {
        return Format(Widen(value), format);
    }
    template <std::integral I>
    static std::string Format(I value, std::string_view format, const std::string& culture) {
        return Format(Widen(value), format, culture);
    }

private:
    template <std::integral I>
    static int64_t Widen(I value) {
        // Counts never reach the top of the unsigned range; clamp rather than wrap if one does.
        if constexpr (std::is_unsigned_v<I> && sizeof(I) >= sizeof(int64_t)) {
            if (value > static_cast<I>(INT64_MAX)) return INT64_MAX;
        }
        return static_cast<int64_t>(value);
    }
};

}  // namespace engine
