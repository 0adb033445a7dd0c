/*
 * Checks text layout in two ways: with made-up glyph metrics, whose widths can be worked out by
 * hand, and with real fonts, where sizes are mostly compared or allowed a tolerance. The layout
 * tests call LayoutText directly and compare lines, width and height. The font tests ask the
 * current FontLibrary for metrics and glyphs, or let a Text component on a canvas do so, and need
 * the runtime their base fixture sets up.
 */
#include <gtest/gtest.h>

#include "engine/ui/FontLibrary.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine {
namespace {

// Every glyph 10 wide, spaces 5, lines 20 tall: wrapping cases read off exactly.
class Monospace : public GlyphMetricsSource {
public:
    float Advance(char32_t ch) override { return ch == U' ' ? 5 : 10; }
    float Kerning(char32_t, char32_t) override { return 0; }
    float lineHeight() const override { return 20; }
    float ascent() const override { return 16; }
};

// Rebuilds each line from the glyphs in its half-open range from begin to end. Trailing spaces are
// trimmed, so the expected strings need not say whether a space at a break stays in the line.
std::vector<std::u32string> Lines(const TextLayoutResult& r, std::u32string_view text) {
    std::vector<std::u32string> out;
    for (const TextLine& line : r.lines) {
        std::u32string s;
        for (size_t i = line.begin; i < line.end; ++i) s += r.glyphs[i].ch;
        while (!s.empty() && s.back() == U' ') s.pop_back();
        out.push_back(s);
    }
    (void)text;
    return out;
}

TEST(TextLayoutTest, WrapsAtSpacesBreaksLongWordsAndHonoursLineFeeds) {
    struct Case {
        const char* name;
        std::u32string text;
        float maxWidth;
        std::vector<std::u32string> lines;
        float width;
    };
    // A width of 0 turns wrapping off: nine letters and two spaces give 9 * 10 + 2 * 5 = 100. A
    // line may fill its width exactly, so abcdefgh at 30 breaks after every third letter. Spaces
    // at a break don't count: ab with six spaces would measure 50, yet the width is 20. A closing
    // line feed adds an empty last line, which still takes its 20 of height.
    const Case cases[] = {
        {"fits", U"ab cd", 100, {U"ab cd"}, 45},
        {"no wrapping", U"abc def ghi", 0, {U"abc def ghi"}, 100},
        {"breaks at the space", U"abc def", 50, {U"abc", U"def"}, 30},
        {"exactly full", U"abcde", 50, {U"abcde"}, 50},
        {"long word breaks between letters", U"abcdefgh", 30, {U"abc", U"def", U"gh"}, 30},
        {"line feeds", U"ab\ncd\n", 100, {U"ab", U"cd", U""}, 20},
        {"spaces at a break are dropped", U"ab      cd", 30, {U"ab", U"cd"}, 20},
    };
    Monospace metrics;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextLayoutResult r = LayoutText(c.text, metrics, c.maxWidth);
        EXPECT_EQ(Lines(r, c.text), c.lines);
        EXPECT_FLOAT_EQ(r.width, c.width);
        EXPECT_FLOAT_EQ(r.height, 20.0f * static_cast<float>(c.lines.size()));
    }
}

TEST(TextLayoutTest, LineSpacingSpreadsLinesButNotTheFirst) {
    Monospace metrics;
    // The first line takes 20 and the two after it 20 * 1.5 = 30 each, 80 in all.
    EXPECT_FLOAT_EQ(LayoutText(U"a\nb\nc", metrics, 0, 1.5f).height, 20 + 2 * 30);
}

TEST(TextLayoutTest, Utf8DecodesEmojiAndReplacesBrokenBytes) {
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9\xF0\x9F\x8D\xB9\xEF\xB8\x8F"),
              (std::u32string{U'a', 0xE9, 0x1F379}));
    // The stray 0xFF costs one replacement and decoding resumes at y. The cut-off sequence E2 82
    // gives one replacement, not one per byte.
    EXPECT_EQ(DecodeUtf8("x\xFFy\xE2\x82"), (std::u32string{U'x', 0xFFFD, U'y', 0xFFFD}));
}

// The real fonts: DejaVu Sans and the colour emoji font.
class FontTest : public uitest::UiTest {
protected:
    FontLibrary& fonts() { return FontLibrary::Current(); }
};

TEST_F(FontTest, DejaVuMeasuresWideAndNarrowLettersAndKerns) {
    ASSERT_NE(fonts().Get(FontStyle::Normal, 32), nullptr);
    auto& m = fonts().Metrics(FontStyle::Normal, 32);
    Monospace mono;
    float ww = LayoutText(U"WW", m, 0).width;
    float ii = LayoutText(U"ii", m, 0).width;
    EXPECT_GT(ww, 3 * ii);
    EXPECT_LT(LayoutText(U"AV", m, 0).width, m.Advance(U'A') + m.Advance(U'V'));
    EXPECT_NEAR(m.lineHeight(), 32 * 1.16f, 2);
    // Bold is wider.
    auto& bold = fonts().Metrics(FontStyle::Bold, 32);
    EXPECT_GT(LayoutText(U"mixing", bold, 0).width, LayoutText(U"mixing", m, 0).width);
}

TEST_F(FontTest, EmojiComeFromTheColourFontScaledToTheTextSize) {
    auto& m = fonts().Metrics(FontStyle::Normal, 40);
    EXPECT_TRUE(fonts().IsEmoji(FontStyle::Normal, 40, 0x1F34B));
    EXPECT_NEAR(m.Advance(0x1F34B), 136.0f * 40 / 109, 1);
    const AtlasGlyph& lemon = fonts().Glyph(FontStyle::Normal, 40, 0x1F34B);
    EXPECT_TRUE(lemon.color);
    EXPECT_GT(lemon.width, 30);
    EXPECT_LE(lemon.height, 48);
    // The lemon reference is still read after this second lookup, so adding a glyph must not move
    // those handed out before.
    const AtlasGlyph& a = fonts().Glyph(FontStyle::Normal, 40, U'a');
    EXPECT_FALSE(a.color);
    EXPECT_EQ(a.region.texture, lemon.region.texture);  // one atlas page for both
}

TEST_F(FontTest, ATextsPreferredSizeFollowsItsWordsAndItsWidth) {
    Canvas& canvas = MakeCanvas();
    Text& text = *RectTransform::Create("t", canvas.gameObject()).gameObject().AddComponent<Text>();
    text.fontSize = 20;
    text.text = "Cherry cola with lemon";
    // One pixel of slack keeps rounding from wrapping the text. The text and font size must be set
    // before the preferred width is asked for.
    text.rectTransform().SetSizeDelta({text.preferredWidth() + 1, 100});
    float oneLine = text.preferredHeight();
    EXPECT_EQ(text.layout().lines.size(), 1u);
    // At this width each of the four words gets a line of its own.
    text.rectTransform().SetSizeDelta({70, 100});
    EXPECT_GE(text.preferredHeight(), 3 * oneLine - 1);
    EXPECT_EQ(text.layout().lines.size(), 4u);
}

TEST_F(FontTest, AMissingFontLogsOnceAndDrawsNothing) {
    LogCapture log;
    fonts().SetFontFile(FontStyle::Bold, "/nonexistent/font.ttf");
    EXPECT_EQ(fonts().Get(FontStyle::Bold, 20), nullptr);
    // A second size of the same style fails too, yet the log must hold a single message.
    EXPECT_EQ(fonts().Get(FontStyle::Bold, 30), nullptr);
    EXPECT_EQ(log.Count("cannot open /nonexistent/font.ttf"), 1u);
    Canvas& canvas = MakeCanvas();
    Text& text = *RectTransform::Create("t", canvas.gameObject()).gameObject().AddComponent<Text>();
    text.fontStyle = FontStyle::Bold;
    text.text = "Hi";
    EXPECT_TRUE(text.mesh().Empty());
}

}  // namespace
}  // namespace engine
