/*
 * Pins down the exact text NumberText::Format produces for a value, a format string and a culture.
 * Tables of Case rows cover separators, rounding and signs; single checks cover integer types, and
 * the last two tests cover the logged fallbacks for a bad format or an unknown culture. Most calls
 * name their culture, so the machine's locale does not matter to them.
 */
#include "engine/text/NumberText.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/text/Culture.h"
#include "tests/engine/text/LocaleEnvironment.h"

namespace engine {
namespace {

struct Case {
    const char* culture;
    double value;
    const char* format;
    const char* written;
};

// U+202F narrow no-break space and U+00A0 no-break space, as those cultures write them.
#define NNBSP "\u202F"
// Both are macros so that they join with neighbouring string literals into one expected text.
#define NBSP "\u00A0"

TEST(NumberText, WritesNumbersInTheCultureAsked) {
    for (const Case& c : {
             // N groups digits and writes two decimals when no count is given, F leaves the groups
             // out, and P multiplies by 100 first: 0.255 with P1 becomes 25.5, written "25,5" plus
             // a no-break space and "%" in German.
             Case{"en-US", 1234567, "N0", "1,234,567"},
             Case{"de-DE", 1234567, "N0", "1.234.567"},
             Case{"fr-FR", 1234567, "N0", "1" NNBSP "234" NNBSP "567"},
             Case{"en-US", 1234.5, "N1", "1,234.5"},
             Case{"de-DE", 1234.5, "N1", "1.234,5"},
             Case{"fr-FR", 1234.5, "N1", "1" NNBSP "234,5"},
             Case{"en-US", 1234.5, "N", "1,234.50"},
             Case{"en-US", 999, "N0", "999"},
             Case{"en-US", 1000, "N0", "1,000"},
             Case{"es-ES", 1000, "N0", "1.000"},
             Case{"en-US", 1234.5, "F1", "1234.5"},
             Case{"de-DE", 1234.5, "F2", "1234,50"},
             Case{"en-US", 0.25, "P0", "25%"},
             Case{"de-DE", 0.255, "P1", "25,5" NBSP "%"},
         }) {
        SCOPED_TRACE(std::string(c.culture) + " " + c.format);
        EXPECT_EQ(NumberText::Format(c.value, c.format, c.culture), c.written);
    }
}

TEST(NumberText, NegativesAndRoundingGoAwayFromZeroAtTheMidpoint) {
    for (const Case& c : {
             // Grouping has to follow rounding: 999.96 with N1 becomes 1000.0 and only then needs
             // its comma. The 2.5 and -2.5 rows would give 2 and -2 if midpoints went to the even
             // digit.
             Case{"en-US", -1234567, "N0", "-1,234,567"},
             Case{"de-DE", -1234.5, "N1", "-1.234,5"},
             Case{"en-US", 2.5, "N0", "3"},
             Case{"en-US", -2.5, "N0", "-3"},
             Case{"en-US", 1.25, "N1", "1.3"},
             Case{"en-US", 1.24, "N1", "1.2"},
             Case{"en-US", 999.96, "N1", "1,000.0"},
             Case{"en-US", 0.0049, "P0", "0%"},
             // A small loss rounded to nothing reads as nothing, not as "-0".
             Case{"en-US", -0.4, "N0", "0"},
             Case{"en-US", -0.04, "N1", "0.0"},
             Case{"en-US", -0.06, "N1", "-0.1"},
         }) {
        SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.value));
        EXPECT_EQ(NumberText::Format(c.value, c.format, c.culture), c.written);
    }
}

TEST(NumberText, IntegersKeepEveryDigitAndPadWithD) {
    // This is 2^53 + 1, which a double cannot hold; going through one would end the text in 992.
    EXPECT_EQ(NumberText::Format(int64_t{9007199254740993}, "N0", "en-US"),
              "9,007,199,254,740,993");
    EXPECT_EQ(NumberText::Format(42, "D5", "en-US"), "00042");
    // The width counts digits only, so the minus sign comes on top of the three.
    EXPECT_EQ(NumberText::Format(-42, "D3", "en-US"), "-042");
    EXPECT_EQ(NumberText::Format(1500, "n1", "de-DE"), "1.500,0");
    EXPECT_EQ(NumberText::Format(size_t{1234}, "N0", "en-US"), "1,234");
    // Unsigned values above the int64_t range are held at its maximum instead of wrapping to -1.
    EXPECT_EQ(NumberText::Format(~uint64_t{0}, "N0", "en-US"), "9,223,372,036,854,775,807");
    EXPECT_EQ(NumberText::Format(0.5f, "N1", "en-US"), "0.5");
}

TEST(NumberText, BadFormatStringsAreLoggedAndWrittenAsN0) {
    // D2 is in the list because the value is a double; D pads integers, as the test above shows.
    for (const char* format : {"", "X", "N16", "N-1", "N1x", "#,##0", "D2"}) {
        SCOPED_TRACE(format);
        LogCapture log;
        EXPECT_EQ(NumberText::Format(12345.6, format, "en-US"), "12,346");
        EXPECT_TRUE(log.Contains("Number format '" + std::string(format) + "'"));
    }
}

TEST(NumberText, AnUnknownCultureIsLoggedAndWritesAsEnUsWhateverTheProcessLocale) {
    LocaleEnvironment env(std::nullopt, "de_DE.UTF-8");
    // Run before the capture starts, so anything it logs stays out of the check below. German
    // would write "1.234,5", which tells the en-US fallback apart from the process's own culture.
    Culture::Current();
    LogCapture log;
    EXPECT_EQ(NumberText::Format(1234.5, "N1", "zz-ZZ"), "1,234.5");
    EXPECT_TRUE(log.Contains("Culture 'zz-ZZ' is unknown; writing numbers as en-US"));
}

}  // namespace
}  // namespace engine
