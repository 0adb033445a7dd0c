/*
 * Checks which culture is current and how it shapes written numbers. The culture comes from the
 * locale variables unless an override set directly or through a scope replaces it. Where a test
 * needs known variables it declares LocaleEnvironment first, so they are in place before the
 * runtime or scope is built and, since locals are destroyed in reverse, put back last.
 */
#include "engine/text/Culture.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/testing/TestRuntime.h"
#include "engine/text/NumberText.h"
#include "tests/engine/text/LocaleEnvironment.h"

namespace engine {
namespace {

TEST(Culture, ComesFromTheEnvironmentAndFallsBackToEnUs) {
    struct Case {
        std::optional<std::string> lcAll;
        std::optional<std::string> lang;
        std::string culture;
    };
    for (const Case& c : {
             // LC_ALL wins over LANG, the encoding and "@" suffix are dropped, and "_" becomes
             // "-". A "C" in LC_ALL is not skipped in favour of LANG: it gives en-US even beside a
             // German LANG.
             Case{std::nullopt, "de_DE.UTF-8", "de-DE"},
             Case{"fr_FR.UTF-8@euro", "de_DE.UTF-8", "fr-FR"},
             Case{std::nullopt, std::nullopt, "en-US"},
             Case{"C", "de_DE.UTF-8", "en-US"},
             Case{std::nullopt, "POSIX", "en-US"},
             Case{std::nullopt, "C.UTF-8", "en-US"},
             Case{std::nullopt, "qq_QQ.UTF-8", "en-US"},
         }) {
        SCOPED_TRACE(c.culture);
        LocaleEnvironment env(c.lcAll, c.lang);
        EXPECT_EQ(Culture::Current(), c.culture);
    }
}

TEST(Culture, AnOverrideDecidesHowNumbersAreWrittenUntilCleared) {
    LocaleEnvironment env(std::nullopt, "en_US.UTF-8");
    testing::TestRuntime rt;
    EXPECT_TRUE(Culture::SetCurrent("de-DE"));
    EXPECT_EQ(NumberText::Format(1234567, "N0"), "1.234.567");
    EXPECT_TRUE(Culture::SetCurrent(""));
    EXPECT_EQ(NumberText::Format(1234567, "N0"), "1,234,567");
}

TEST(Culture, UnknownCulturesAreRefusedWithALogLine) {
    testing::TestRuntime rt;
    // The refusals below must leave this override in place, and the log line has to name it as the
    // culture kept.
    Culture::SetCurrent("de-DE");
    LogCapture log;
    EXPECT_FALSE(Culture::SetCurrent("qq-QQ"));
    EXPECT_FALSE(Culture::SetCurrent("not a culture"));
    EXPECT_TRUE(log.Contains("Culture 'qq-QQ' is unknown; keeping 'de-DE'"));
    EXPECT_EQ(Culture::Current(), "de-DE");
}

TEST(Culture, ScopedOverridesNestAndRestore) {
    LocaleEnvironment env(std::nullopt, "en_US.UTF-8");
    testing::TestRuntime rt;
    {
        ScopedCulture german("de-DE");
        {
            ScopedCulture french("fr-FR");
            EXPECT_EQ(Culture::Current(), "fr-FR");
        }
        EXPECT_EQ(Culture::Current(), "de-DE");
    }
    EXPECT_EQ(Culture::Current(), "en-US");
}

TEST(Culture, ANewRuntimeStartsOnTheEnvironmentsCulture) {
    LocaleEnvironment env(std::nullopt, "en_US.UTF-8");
    {
        testing::TestRuntime rt;
        // The override is deliberately still set when this runtime ends; the next one must not
        // inherit it.
        Culture::SetCurrent("de-DE");
    }
    testing::TestRuntime next;
    EXPECT_EQ(Culture::Current(), "en-US");
}

TEST(Culture, WorksWithoutARuntime) {
    LocaleEnvironment env(std::nullopt, "en_US.UTF-8");
    ScopedCulture french("fr-FR");
    EXPECT_EQ(NumberText::Format(0.5, "P0"), "50\u00A0%");
}

}  // namespace
}  // namespace engine
