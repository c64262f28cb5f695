/*
 * Rich-text parsing is checked by turning inputs into documents and comparing them as short
 * strings that Describe builds from the spans. Further tests escape text and parse it back, swap
 * the named-colour palette, and feed malformed bytes to the decoder. The palette is shared by the
 * whole process, so the test that changes it has to reset it before other tests parse colour
 * names. Random inputs come from fixed seeds, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/ui/RichText.hpp"

namespace Platform {
namespace {

// A compact picture of a parsed text: each span as "text" with its style, sprites as <sheet:n>.
std::string Describe(const RichTextDocument& document)
{
    std::string out;
    for (const auto& span : document.Spans) {
        if (!out.empty())
            out += "|";
        // A sprite tag that names no sheet is written as "default", which keeps it apart from one
        // that names a sheet.
        if (span.IsSprite) {
            out += "<" + (span.SpriteSheetNamed ? span.Sprite.Sheet : std::string("default")) + ":"
                + std::to_string(span.Sprite.Index) + ">";
        } else {
            out += EncodeUtf8(span.Text);
        }
        // Style marks follow the span's text in a fixed order, so expected strings must list bold,
        // colour, size, offset and link in that order whatever the nesting of the tags.
        const RichStyle& s = span.Style;
        if (s.Bold)
            out += "{b}";
        // Only the red channel is written, so blue and green both read as {c0}. Adding 0.5 before
        // the cast rounds to the nearest whole number: 1.0 gives 255.5, cut to 255.
        if (s.Color)
            out += "{c" + std::to_string(static_cast<int>(s.Color->R * 255 + 0.5f)) + "}";
        // A scale of exactly 1 counts as unscaled and leaves no mark; 0.6 becomes 60.5 and is cut
        // to 60.
        if (s.SizeScale != 1.0f)
            out += "{s" + std::to_string(static_cast<int>(s.SizeScale * 100 + 0.5f)) + "%}";
        if (s.AbsoluteSize)
            out += "{s" + std::to_string(static_cast<int>(*s.AbsoluteSize)) + "}";
        if (s.VOffsetEm != 0.0f)
            out += "{v" + std::to_string(static_cast<int>(s.VOffsetEm * 100 + 0.5f)) + "em%}";
        // Link is an index into the document's Links, and a negative value means the span has no
        // link.
        if (s.Link >= 0)
            out += "{l" + document.Links[static_cast<std::size_t>(s.Link)] + "}";
    }
    return out;
}

TEST(RichTextTest, TagsAndTheirClosers)
{
    struct Case {
        const char* Input;
        const char* Expected;
    };
    // Of the entities, &lt; and &amp; are decoded while &gt; stays as typed. Decoding makes a
    // single pass, so &amp;lt; ends as &lt; and not as a bare bracket. In a sprite tag, a bare
    // number after the equals sign is an index in the default sheet, while a word there names the
    // sheet.
    const Case cases[] = {
        {"plain", "plain"},
        {"a<b>b</b>c", "a|b{b}|c"},
        {"<color=#FF0000>red</color> <color=red>named</color>", "red{c255}| |named{c255}"},
        {"<color=\"#00F\">x</color>", "x{c0}"},
        {"<size=60%>s</size><size=20>t</size>", "s{s60%}|t{s20}"},
        {"<voffset=0.2em>up</voffset>", "up{v20em%}"},
        {"<sprite=\"text_icons\" index=3>", "<text_icons:3>"},
        {"<sprite=icons index=1><sprite index=2><sprite=4>", "<icons:1>|<default:2>|<default:4>"},
        {"<link=\"shop\">go</link> <link=a>b</link>", "go{lshop}| |b{la}"},
        // A closer closes the innermost open tag of its own kind, whatever is inside it.
        {"<b><color=red>x</b>y</color>z", "x{b}{c255}|y{c255}|z"},
        {"<voffset=0.2em><size=60%>i</voffset>j</size>", "i{s60%}{v20em%}|j{s60%}"},
        {"<color=red><color=#00FF00>g</color>r</color>", "g{c0}|r{c255}"},
        // Closers with nothing open vanish; unknown tags and unreadable values show as text.
        {"a</b>b</color>c", "abc"},
        {"<i>x</i>", "<i>x</i>"},
        {"<color=nope>x", "<color=nope>x"},
        {"<size=-5%>x", "<size=-5%>x"},
        {"<sprite index=x>", "<sprite index=x>"},
        {"<b=1>x", "<b=1>x"},
        {"a < b > c", "a < b > c"},
        {"1 <2 <b>3</b>", "1 <2 |3{b}"},
        {"<unclosed", "<unclosed"},
        // Entities.
        {"&lt;b&gt; &amp; &amp;lt;", "<b&gt; & &lt;"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Describe(ParseRichText(c.Input)), c.Expected) << c.Input;
    // A label parses each new text into the document of its last one: the same result, in either
    // direction (more spans than before, or fewer).
    RichTextDocument reused;
    for (const Case& c : cases) {
        ParseRichText(c.Input, true, reused);
        EXPECT_EQ(Describe(reused), c.Expected) << c.Input << ", after the case before";
    }
    // Going backwards gives each case a different predecessor, so spans, styles or links left over
    // from either neighbour would show up in the picture.
    for (auto it = std::rbegin(cases); it != std::rend(cases); ++it) {
        ParseRichText(it->Input, true, reused);
        EXPECT_EQ(Describe(reused), it->Expected) << it->Input << ", after the case after";
    }
}

TEST(RichTextTest, WithRichTextOffEverythingIsPlain)
{
    // The switch turns off entities as well as tags: &amp; keeps all five of its characters.
    EXPECT_EQ(ParseRichText("<b>x</b> &amp;", false).PlainText(), "<b>x</b> &amp;");
}

TEST(RichTextTest, EscapedTextShowsExactlyAsItIs)
{
    // Only the opening bracket and the ampersand are replaced. A closing bracket alone cannot
    // start a tag, so it stays as it is.
    EXPECT_EQ(EscapeRichText("a<b>&c"), "a&lt;b>&amp;c");
    // Samples that already look escaped matter most: "&lt;" has to become "&amp;lt;" so that one
    // decoding pass gives back the same four characters.
    const char* samples[] = {"<b>bold?</b>", "&lt;", "&amp;amp;", "<sprite index=1>", "<<>>", "&", "<", ""};
    for (const char* sample : samples) {
        RichTextDocument document = ParseRichText(EscapeRichText(sample));
        EXPECT_EQ(document.PlainText(), sample);
        for (const auto& span : document.Spans) {
            EXPECT_FALSE(span.IsSprite) << sample;
            EXPECT_EQ(span.Style, RichStyle{}) << sample;
        }
    }
}

// Random UTF-8 texts made mostly of the characters that matter to the parser.
TEST(RichTextTest, PropertyEscapedRandomTextRoundTripsAndNoTagSurvives)
{
    // The standard fixes the output of mt19937 for a given seed, and taking remainders instead of
    // using a distribution keeps the texts the same across standard libraries.
    std::mt19937 random(20260101u);
    // The pieces are fragments that can join into whole tags or entities, such as "&" followed by
    // "lt;", and the multi-byte and line-break pieces check that other text passes through
    // untouched.
    const std::vector<std::string> pieces = {"<", ">", "&", "amp;", "lt;", "b", "/", "color=", "#FF0000", "sprite",
        " index=1", "link=", "\"", "=", " ", "é", "€", "😀", "\r\n", "size=60%", "voffset=1em", "x"};
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        // Between 0 and 11 pieces are joined, so empty texts are covered too.
        const int length = static_cast<int>(random() % 12);
        for (int i = 0; i < length; ++i)
            text += pieces[random() % pieces.size()];
        RichTextDocument document = ParseRichText(EscapeRichText(text));
        ASSERT_EQ(document.PlainText(), text) << text;
        for (const auto& span : document.Spans) {
            ASSERT_FALSE(span.IsSprite) << text;
            ASSERT_EQ(span.Style, RichStyle{}) << text;
        }
    }
}

TEST(RichTextTest, AFrontEndsPaletteRedrawsNamedColoursOnlyAndIsUndone)
{
    const Color mint(0.2f, 0.8f, 0.5f);
    const Color violet(0.8f, 0.6f, 1.0f);
    ASSERT_TRUE(SetRichTextNamedColors({{"green", mint}, {"purple", violet}}));
    struct Case {
        const char* Input;
        std::optional<Color> Drawn; // the first span's colour; none when the tag shows as text
    };
    // Names match by exact case, so "Green" is unknown although "green" is in the palette. Hex 80
    // is 128, hence 128/255 for the green channel.
    const Case cases[] = {
        {"<color=green>5</color>", mint},
        {"<color=\"purple\">1m</color>", violet},
        {"<color=red>no</color>", Color(1, 0, 0)}, // a name the palette leaves out keeps its colour
        {"<color=#008000>hex</color>", Color(0, 128.0f / 255.0f, 0)}, // hex is never mapped
        {"<color=mint>x", std::nullopt}, // an unknown name stays text
        {"<color=Green>x", std::nullopt},
    };
    for (const Case& c : cases) {
        const RichTextDocument document = ParseRichText(c.Input);
        ASSERT_FALSE(document.Spans.empty()) << c.Input;
        // A refused tag has no colour to compare, so the check is that the whole input, tag
        // included, is still there as text.
        if (!c.Drawn) {
            EXPECT_EQ(document.PlainText(), c.Input);
            continue;
        }
        EXPECT_EQ(document.Spans[0].Style.Color, c.Drawn) << c.Input;
    }

    // One unknown name refuses the whole set: "red" is valid here, yet the check below finds it
    // still at its built-in colour.
    EXPECT_FALSE(SetRichTextNamedColors({{"red", mint}, {"teal", mint}})) << "no tag could draw teal";
    EXPECT_EQ(RichTextNamedColor("green"), mint) << "a refused palette changes nothing";
    EXPECT_EQ(RichTextNamedColor("red"), Color(1, 0, 0));

    // Green was mint under the first palette. This one does not mention it, so it falls back to
    // the built-in (0, 0.5, 0).
    ASSERT_TRUE(SetRichTextNamedColors({{"red", violet}}));
    EXPECT_EQ(RichTextNamedColor("green"), Color(0, 0.5f, 0)) << "a palette replaces the previous one whole";
    // The palette outlives this test. Without the reset, red would stay violet, and a later test
    // expecting {c255} would read {c204}, from 0.8 times 255.
    ResetRichTextNamedColors();
    EXPECT_EQ(ParseRichText("<color=red>r</color>").Spans[0].Style.Color, Color(1, 0, 0));
}

TEST(RichTextTest, BadUtf8ReadsAsReplacementCharacters)
{
    struct Case {
        std::string Input;
        std::u32string Expected;
    };
    // A malformed sequence with the shape of a longer character gives one replacement, while stray
    // continuation bytes give one each. A byte that cannot continue the sequence is kept, as the
    // bracket after C3 shows.
    const Case cases[] = {
        {"ok", U"ok"},
        {"\xC3\xA9", U"\u00E9"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"a\xFFz", U"a\uFFFDz"},
        {"\xC3", U"\uFFFD"}, // cut short
        {"\xC3(", U"\uFFFD("},
        {"\xE0\x80\xAF", U"\uFFFD"}, // overlong
        {"\xED\xA0\x80", U"\uFFFD"}, // a surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD"}, // above U+10FFFF
        {"\x80\x80", U"\uFFFD\uFFFD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeUtf8(c.Input), c.Expected) << c.Input;
    // Whatever the bytes, the parse gives valid UTF-8 that reads back the same.
    std::mt19937 random(7u);
    for (int round = 0; round < 500; ++round) {
        std::string bytes;
        // The length is drawn once, in the loop's initialiser; drawing it in the condition would
        // change the limit at every step.
        for (int i = 0, n = static_cast<int>(random() % 16); i < n; ++i)
            bytes.push_back(static_cast<char>(random() % 256));
        std::string plain = ParseRichText(bytes).PlainText();
        // Decoding and encoding again returns the same bytes only if they were valid, since a bad
        // byte would come back as the three bytes of U+FFFD.
        ASSERT_EQ(EncodeUtf8(DecodeUtf8(plain)), plain);
    }
}

} // namespace
} // namespace Platform
