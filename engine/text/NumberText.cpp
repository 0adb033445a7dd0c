/*
 * Writes numbers as localized text from short format codes such as "N2" or "P0". Each call parses
 * the code, falling back to N0 with a warning, fetches a formatter for the code and culture from a
 * per-thread cache, and turns ICU's result into UTF-8. Doubles first lose the sign of a negative
 * that would round to zero; integers skip that step and also accept D.
 */
#include "engine/text/NumberText.h"

#include <unicode/locid.h>
#include <unicode/numberformatter.h>

#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/text/Culture.h"

namespace engine {

namespace {

namespace number = icu::number;

enum class Kind { Grouped, Fixed, Percent, Digits };

// digits means decimals for Grouped, Fixed and Percent, but the minimum number of integer digits
// for Digits.
struct FormatCode {
    Kind kind = Kind::Grouped;
    int digits = 0;
    bool digitsGiven = false;
};

constexpr int kMaxDigits = 15;

// Takes a letter in either case, then up to two digits. "N" gives 2 decimals, "f1" gives Fixed
// with 1 and "D3" pads to 3 digits, while "N16" exceeds kMaxDigits and "F123" is too long, so both
// give nullopt.
std::optional<FormatCode> Parse(std::string_view format) {
    if (format.empty() || format.size() > 3) return std::nullopt;
    FormatCode code;
    switch (std::toupper(static_cast<unsigned char>(format[0]))) {
        case 'N':
            code.kind = Kind::Grouped;
            break;
        case 'F':
            code.kind = Kind::Fixed;
            break;
        case 'P':
            code.kind = Kind::Percent;
            break;
        case 'D':
            code.kind = Kind::Digits;
            break;
        default:
            return std::nullopt;
    }
    code.digits = code.kind == Kind::Digits ? 0 : 2;
    if (format.size() > 1) {
        int digits = 0;
        for (char c : format.substr(1)) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
            digits = digits * 10 + (c - '0');
        }
        if (digits > kMaxDigits) return std::nullopt;
        code.digits = digits;
        code.digitsGiven = true;
    }
    return code;
}

FormatCode ParseOrDefault(std::string_view format, bool integer) {
    auto code = Parse(format);
    // D is for integers only: 2.5 with "D3" logs a warning and comes out as 3 through N0.
    if (code && (code->kind != Kind::Digits || integer)) return *code;
    Log::Warning("Number format '" + std::string(format) + "' is not one of N, F, P" +
                 (integer ? ", D" : "") + " with 0.." + std::to_string(kMaxDigits) +
                 " digits; writing N0");
    return FormatCode{Kind::Grouped, 0, true};
}

number::LocalizedNumberFormatter Make(const FormatCode& code, const std::string& culture) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(culture, status);
    // ICU would quietly fall back to the process locale; players get one fixed culture instead.
    if (U_FAILURE(status) || locale.isBogus() || !Culture::IsKnown(culture)) {
        Log::Warning("Culture '" + culture + "' is unknown; writing numbers as en-US");
        locale = icu::Locale("en", "US");
    }
    // ICU rounds half to even by default; half up turns 0.125 at two decimals into 0.13, not 0.12.
    auto formatter = number::NumberFormatter::with().roundingMode(UNUM_ROUND_HALFUP);
    switch (code.kind) {
        case Kind::Grouped:
            // ON_ALIGNED groups from 1000 up even in locales such as Spanish that normally leave
            // four-digit numbers ungrouped.
            formatter = formatter.grouping(UNUM_GROUPING_ON_ALIGNED)
                            .precision(number::Precision::fixedFraction(code.digits));
            break;
        case Kind::Fixed:
            formatter = formatter.grouping(UNUM_GROUPING_OFF)
                            .precision(number::Precision::fixedFraction(code.digits));
            break;
        case Kind::Percent:
            // The value is a fraction: 0.256 with P0 is scaled to 25.6 and shown as 26 percent.
            formatter = formatter.grouping(UNUM_GROUPING_ON_ALIGNED)
                            .unit(icu::MeasureUnit::getPercent())
                            .scale(number::Scale::powerOfTen(2))
                            .precision(number::Precision::fixedFraction(code.digits));
            break;
        case Kind::Digits:
            // zeroFillTo sets a minimum width: D3 writes 7 as 007 and 1234 in full.
            formatter = formatter.grouping(UNUM_GROUPING_OFF)
                            .integerWidth(number::IntegerWidth::zeroFillTo(code.digits))
                            .precision(number::Precision::integer());
            break;
    }
    return formatter.locale(locale);
}

// Building a formatter loads locale data; screens rewrite counters every frame.
const number::LocalizedNumberFormatter& Cached(const FormatCode& code, const std::string& culture) {
    // Being thread_local spares a lock. The key leaves out digitsGiven because Make ignores it, so
    // "N" and "N2" share an entry. std::map does not move its nodes, which keeps returned
    // references valid as entries are added. An unknown culture is cached too, so Make's warning
    // appears once per kind, digit count and thread.
    thread_local std::map<std::tuple<std::string, int, int>, number::LocalizedNumberFormatter>
        cache;
    auto key = std::make_tuple(culture, static_cast<int>(code.kind), code.digits);
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, Make(code, culture)).first;
    return it->second;
}

std::string Finish(const number::FormattedNumber& formatted) {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString text = formatted.toString(status);
    std::string out;
    if (U_FAILURE(status)) {
        Log::Error(std::string("Number could not be written: ") + u_errorName(status));
        return "0";
    }
    return text.toUTF8String(out);
}

// Players should not see "-0" for a small negative amount rounded away.
double WithoutNegativeZero(double value, const FormatCode& code) {
    if (!std::signbit(value) || std::isnan(value)) return value;
    // Percent shows two more decimal places of the raw value. With N2, -0.004 gives 0.4, rounds to
    // 0 and becomes 0.0; -0.006 gives 0.6, rounds to 1 and stays, to be shown as -0.01.
    const int shown = code.digits + (code.kind == Kind::Percent ? 2 : 0);
    return std::round(-value * std::pow(10.0, shown)) == 0 ? 0.0 : value;
}

}  // namespace

std::string NumberText::Format(double value, std::string_view format) {
    return Format(value, format, Culture::Current());
}

std::string NumberText::Format(double value, std::string_view format, const std::string& culture) {
    const FormatCode code = ParseOrDefault(format, false);
    UErrorCode status = U_ZERO_ERROR;
    return Finish(Cached(code, culture).formatDouble(WithoutNegativeZero(value, code), status));
}

std::string NumberText::Format(int64_t value, std::string_view format) {
    return Format(value, format, Culture::Current());
}

std::string NumberText::Format(int64_t value, std::string_view format, const std::string& culture) {
    const FormatCode code = ParseOrDefault(format, true);
    UErrorCode status = U_ZERO_ERROR;
    if (code.kind == Kind::Percent) {
        return Finish(Cached(code, culture).formatDouble(static_cast<double>(value), status));
    }
    // formatInt keeps integers exact beyond 2^53, where a double would start to lose the last
    // digits.
    return Finish(Cached(code, culture).formatInt(value, status));
}

}  // namespace engine
