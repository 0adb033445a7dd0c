/*
 * Decodes UTF-8 and places the characters on lines, taking sizes from a GlyphMetricsSource.
 * LayoutText cuts the text into words, spaces and line feeds and passes them in order to a
 * Builder, which holds a pen position and one open line. A line is recorded only when it closes,
 * so Finish must come last: it closes the open line, sums up the size and moves the result out,
 * which ends the Builder's use.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace engine {

namespace {

bool IsSpace(char32_t ch) {
    return ch == U' ' || ch == U'\t' || ch == U'\u3000';
}

class Builder {
public:
    Builder(GlyphMetricsSource& metrics, float maxWidth) : metrics_(metrics), maxWidth_(maxWidth) {}

    // Needs a non-empty word. The word is measured whole before any of it is placed: with a limit
    // of 100, the pen at 70 and a width of 40, it starts a new line. A line without ink never
    // wraps, so a word too wide for any line does not leave an empty one behind.
    void Word(std::u32string_view word) {
        float width = Measure(word);
        bool wraps = maxWidth_ > 0;
        if (wraps && lineHasInk_ && pen_ + Kern(word.front()) + width > maxWidth_) NewLine();
        for (char32_t ch : word) {
            // The 0.01 below absorbs float differences between the running pen and the sum from
            // Measure, so a word just found to fit is not split.
            float advance = metrics_.Advance(ch);
            // A word wider than the whole line breaks between letters.
            if (wraps && lineHasInk_ && pen_ + Kern(ch) + advance > maxWidth_ + 0.01f) NewLine();
            Put(ch, advance);
            lineHasInk_ = true;
            inkEnd_ = pen_;
        }
    }
    void Space(char32_t ch) {
        // Leading spaces of a wrapped line are dropped; the first line keeps them.
        if (wrappedLine_ && !lineHasInk_) return;
        Put(ch, metrics_.Advance(ch));
    }
    void LineFeed() {
        NewLine();
        // NewLine marks the new line as wrapped; clearing that keeps the indent after a real line
        // feed.
        wrappedLine_ = false;
    }
    TextLayoutResult Finish(float lineSpacing) {
        EndLine();
        float lineHeight = metrics_.lineHeight();
        // Three lines of height 20 at spacing 1.5 give 20 * (1 + 2 * 1.5) = 80. EndLine has just
        // added a line, so size() - 1 cannot underflow.
        result_.height =
            lineHeight * (1 + static_cast<float>(result_.lines.size() - 1) * lineSpacing);
        for (const TextLine& l : result_.lines) result_.width = std::max(result_.width, l.width);
        return std::move(result_);
    }

private:
    float Kern(char32_t next) const {
        return previous_ != 0 ? metrics_.Kerning(previous_, next) : 0.0f;
    }
    // Counts kerning inside the word only; the caller adds the pair formed with the character
    // before it.
    float Measure(std::u32string_view word) const {
        float w = 0;
        char32_t prev = 0;
        for (char32_t ch : word) {
            if (prev != 0) w += metrics_.Kerning(prev, ch);
            w += metrics_.Advance(ch);
            prev = ch;
        }
        return w;
    }
    void Put(char32_t ch, float advance) {
        pen_ += Kern(ch);
        result_.glyphs.push_back({ch, pen_, line_});
        pen_ += advance;
        previous_ = ch;
    }
    // The range includes trailing spaces, while the width stops at the last inked glyph.
    void EndLine() { result_.lines.push_back({lineBegin_, result_.glyphs.size(), inkEnd_}); }
    void NewLine() {
        EndLine();
        // Spaces that trail a line take no room on it.
        ++line_;
        lineBegin_ = result_.glyphs.size();
        pen_ = 0;
        inkEnd_ = 0;
        // Zero stands for no previous character, so there is no kerning across a line break.
        previous_ = 0;
        lineHasInk_ = false;
        wrappedLine_ = true;
    }

    GlyphMetricsSource& metrics_;
    float maxWidth_;
    TextLayoutResult result_;
    size_t lineBegin_ = 0;
    int line_ = 0;
    float pen_ = 0;
    float inkEnd_ = 0;
    char32_t previous_ = 0;
    bool lineHasInk_ = false;
    bool wrappedLine_ = false;
};

}  // namespace

TextLayoutResult LayoutText(std::u32string_view text, GlyphMetricsSource& metrics, float maxWidth,
                            float lineSpacing) {
    Builder builder(metrics, maxWidth);
    size_t i = 0;
    while (i < text.size()) {
        char32_t ch = text[i];
        if (ch == U'\n') {
            builder.LineFeed();
            ++i;
        } else if (ch == U'\r') {
            // Skipped, so "\r\n" breaks the line once.
            ++i;
        } else if (IsSpace(ch)) {
            builder.Space(ch);
            ++i;
        } else {
            size_t end = i;
            while (end < text.size() && !IsSpace(text[end]) && text[end] != U'\n' &&
                   text[end] != U'\r') {
                ++end;
            }
            builder.Word(text.substr(i, end - i));
            i = end;
        }
    }
    return builder.Finish(lineSpacing);
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        int length = byte < 0x80           ? 1
                     : (byte >> 5) == 0x6  ? 2
                     : (byte >> 4) == 0xE  ? 3
                     : (byte >> 3) == 0x1E ? 4
                                           : 0;
        char32_t cp = 0xFFFD;
        if (length == 0) {
            length = 1;
        } else {
            // Keeps the payload bits of the lead byte. For E2 82 AC the mask is 0x0F, leaving 2;
            // the tail bytes then make 0x82 and 0x20AC, the euro sign.
            cp = length == 1 ? byte : byte & (0xFF >> (length + 1));
            // A cut sequence becomes one replacement, whatever it had of its tail.
            for (int k = 1; k < length; ++k) {
                size_t at = i + static_cast<size_t>(k);
                if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
                    cp = 0xFFFD;
                    // Only the bytes before the mismatch are consumed, so in E2 82 41 the 41 is
                    // still read as "A".
                    length = k;
                    break;
                }
                cp = (cp << 6) | (static_cast<unsigned char>(text[at]) & 0x3F);
            }
        }
        i += static_cast<size_t>(length);
        if (cp == 0xFE0F || cp == 0xFE0E) continue;
        out.push_back(cp);
    }
    return out;
}

}  // namespace engine
