/*
 * Text in many scripts is tested at three levels: splitting it into clusters, giving each
 * character a direction level, and laying out whole lines as runs. The layout tests go through
 * Lay, which parses a string and places it on one line with fixed metrics, so no real font affects
 * the results. Clusters and levels are counted in code points, while run texts are UTF-8, so the
 * tests decode before they compare counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/json/Utf8.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/TextLayout.hpp"
#include "platform/ui/TextScript.hpp"

namespace Platform {
namespace {

TEST(TextScriptTest, ClustersKeepMarksEmojiSequencesSyllablesAndConjunctsTogether)
{
    struct Case {
        const char* Name;
        std::u32string Text;
        std::vector<std::size_t> Lengths;
    };
    // Lengths count code points and add up to the whole text. The family is four people and three
    // joiners, hence 7; the conjunct is two consonants, the sign joining them and a vowel, hence
    // 4. A joiner after a plain letter stays with that letter but does not pull in the next one.
    const Case cases[] = {
        {"plain letters", U"ab", {1, 1}},
        {"a combining accent", U"e\u0301x", {2, 1}},
        {"two accents", U"a\u0301\u0323", {3}},
        {"a skin tone", U"\U0001F44D\U0001F3FD!", {2, 1}},
        {"a family", U"\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466", {7}},
        {"an emoji with its presentation selector", U"\u2764\uFE0F\u2764", {2, 1}},
        {"a keycap", U"1\uFE0F\u20E3", {3}},
        {"two flags", U"\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA", {2, 2}},
        {"Hangul jamo", U"\u1100\u1161\u11A8\uAC00", {3, 1}},
        {"a Hangul syllable and a final", U"\uAC00\u11A8", {2}},
        {"a Devanagari conjunct with its vowel", U"\u0915\u094D\u0937\u093F\u0928", {4, 1}},
        {"Thai marks above", U"\u0E01\u0E35\u0E48\u0E01", {3, 1}},
        {"Arabic letters and a vowel mark", U"\u0645\u064E\u062D", {2, 1}},
        {"a line break pair", U"\r\nx", {2, 1}},
        {"a joiner between letters", U"a\u200Db", {2, 1}},
    };
    for (const Case& c : cases) {
        std::vector<std::size_t> lengths;
        for (std::size_t at = 0; at < c.Text.size();) {
            const std::size_t length = ClusterLength(c.Text, at);
            // A length of 0 would never move the position on, so the test has to stop here instead
            // of looping for ever.
            ASSERT_GT(length, 0u) << c.Name;
            lengths.push_back(length);
            at += length;
        }
        EXPECT_EQ(lengths, c.Lengths) << c.Name;
    }
}

TEST(TextScriptTest, LevelsFollowTheBidirectionalAlgorithmInALeftToRightParagraph)
{
    struct Case {
        const char* Name;
        std::u32string Text;
        std::vector<int> Levels;
    };
    // Even levels read left to right and odd ones right to left, with one entry per code point.
    // Digits after Arabic letters get 2: they sit inside the right-to-left stretch but keep their
    // own order. A space between two right-to-left words takes level 1, while one next to Latin
    // stays at 0.
    const Case cases[] = {
        {"left to right only", U"ab 12", {0, 0, 0, 0, 0}},
        {"a name and a number", U"a \u0645\u062D 12", {0, 0, 1, 1, 1, 2, 2}},
        {"two Hebrew words", U"a \u05D0\u05D1 \u05D2 b", {0, 0, 1, 1, 1, 1, 0, 0}},
        {"a bracket between right-to-left letters", U"\u05D0(\u05D1", {1, 1, 1}},
        {"brackets around right-to-left text after it", U"\u05D0 (\u05D1)", {1, 1, 1, 1, 1}},
        {"brackets around right-to-left text after Latin", U"a (\u05D1)", {0, 0, 0, 1, 0}},
        {"brackets around Latin between right-to-left words", U"\u05D0 (b) \u05D2", {1, 0, 0, 0, 0, 0, 1}},
        {"punctuation after right to left", U"\u05D0!", {1, 0}},
        {"a mark takes its base's level", U"\u05D0\u05B8x", {1, 1, 0}},
        {"a decimal inside right to left", U"\u05D0 1.5", {1, 1, 2, 2, 2}},
    };
    for (const Case& c : cases) {
        std::vector<BidiClass> classes;
        for (char32_t ch : c.Text)
            classes.push_back(BidiClassOf(ch));
        // Levels are written through a plain pointer, so the vector must already have one slot for
        // each class.
        std::vector<std::uint8_t> levels(classes.size());
        // The characters are passed along with their classes because the bidirectional algorithm
        // pairs brackets by character.
        ResolveBidiLevels(classes.data(), classes.size(), levels.data(), c.Text.data());
        // Widening to int matches the type of the expected list and makes a failure print numbers,
        // since gtest shows 8-bit values as characters.
        EXPECT_EQ(std::vector<int>(levels.begin(), levels.end()), c.Levels) << c.Name;
    }
    EXPECT_EQ(ScriptOf(U'\u0645'), TextScript::Arabic);
    EXPECT_STREQ(ScriptTag(ScriptOf(U'\u0915')), "Deva");
    EXPECT_EQ(ScriptOf(U'\uD55C'), TextScript::Hangul);
    // Digits belong to no single script.
    EXPECT_EQ(ScriptOf(U'7'), TextScript::Common);
}

// Lays out a single unwrapped line. Callers that want the whole text pass a width of -1 and keep
// the default overflow; the ellipsis test passes a real width.
TextLayoutResult Lay(std::string_view text, float width, TextOverflow overflow = TextOverflow::Overflow)
{
    FixedTextMetrics metrics;
    TextLayoutSettings settings;
    settings.FontSize = 20;
    // A height of 30 has room for one 24-high line at font size 20.
    settings.Box = {0, 0, width, 30};
    settings.Wrap = false;
    settings.Overflow = overflow;
    TextLayoutResult result;
    LayoutText(ParseRichText(text), settings, metrics, result);
    return result;
}

// The runs' texts from left to right.
std::vector<std::string> Texts(const TextLayoutResult& result)
{
    std::vector<std::string> texts;
    for (const auto& run : result.Runs)
        texts.push_back(run.Text);
    return texts;
}

TEST(TextScriptTest, RightToLeftWordsAreShapedRunsPlacedInVisualOrder)
{
    // "Player محمد 12": the number belongs to the right-to-left name, and reads after it.
    const TextLayoutResult name = Lay("Player \u0645\u062D\u0645\u062F 12", -1);
    // The digits are drawn to the left of the name, next to the Latin text, and join its run. Each
    // run's text keeps reading order, so the Arabic letters appear here as typed.
    ASSERT_EQ(Texts(name), (std::vector<std::string>{"Player 12 ", "\u0645\u062D\u0645\u062F"}));
    const TextRun& arabic = name.Runs[1];
    EXPECT_TRUE(arabic.Shaped);
    EXPECT_TRUE(arabic.RightToLeft);
    EXPECT_EQ(arabic.Script, TextScript::Arabic);
    EXPECT_FALSE(name.Runs[0].Shaped) << "Latin and digits are drawn glyph by glyph, left to right";
    // Each box must start where the one before it ends, which shows that the runs are stored by
    // position from left to right and not in reading order.
    for (std::size_t i = 1; i < name.Runs.size(); ++i)
        EXPECT_NEAR(name.Runs[i].Box.X, name.Runs[i - 1].Box.XMax(), 0.01) << "runs sit side by side";

    // Two Hebrew words: the second one is further left; Latin after them comes back to the right.
    const TextLayoutResult hebrew = Lay("ab \u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD cd", -1);
    // The space between the Hebrew words is right to left as well, so it stays between them when
    // they swap places, and it forms a run of its own.
    EXPECT_EQ(Texts(hebrew),
        (std::vector<std::string>{"ab ", "\u05E2\u05D5\u05DC\u05DD", " ", "\u05E9\u05DC\u05D5\u05DD", " cd"}));
}

TEST(TextScriptTest, AnEllipsisCutsOnlyBetweenClustersAndKeepsTheTextWellFormed)
{
    // Seven code points that form one cluster, so a cut at any joiner would show only part of the
    // family.
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";
    const std::string devanagari = "\u0915\u094D\u0937\u093F"; // one conjunct with its vowel
    for (const std::string& text : {"ab" + family + family + "cd", "x" + devanagari + devanagari + devanagari,
             std::string("Zoe\u0301 Zoe\u0301 Zoe\u0301")}) {
        // Steps of 5 are half a character, so the limit falls both on character edges and between
        // them.
        for (float width = 20; width <= 200; width += 5) {
            const TextLayoutResult result = Lay(text, width, TextOverflow::Ellipsis);
            std::string shown;
            for (const auto& run : result.Runs) {
                EXPECT_TRUE(Utf8::IsValid(run.Text));
                // These texts all run left to right, so joining the runs in order gives back the
                // reading order.
                shown += run.Text;
            }
            if (!result.Truncated) {
                EXPECT_EQ(shown, text);
                continue;
            }
            // The ellipsis takes three bytes in UTF-8. Without this check, a shorter text would
            // make the subtraction below wrap around.
            ASSERT_GE(shown.size(), 3u);
            ASSERT_EQ(shown.substr(shown.size() - 3), "\u2026") << "ends with the ellipsis";
            const std::string kept = shown.substr(0, shown.size() - 3);
            EXPECT_EQ(text.compare(0, kept.size(), kept), 0) << "a beginning of the text";
            // Cut between clusters: what follows the kept part starts a cluster of its own.
            const std::u32string all = DecodeUtf8(text);
            const std::size_t keptCount = DecodeUtf8(kept).size();
            std::size_t at = 0;
            // The walk goes cluster by cluster and stops at or beyond the kept length. With "ab"
            // and a family the boundaries are 1, 2 and 9, so a cut after 5 code points would end
            // the walk at 9 and fail the comparison.
            while (at < keptCount)
                at += ClusterLength(all, at);
            EXPECT_EQ(at, keptCount) << "cut inside a cluster at width " << width << ": " << kept;
        }
    }
}

TEST(TextScriptTest, EscapedOutsideTextStaysTextInAnyScript)
{
    // The nickname holds both a real tag and something that looks like an entity, so escaping has
    // to protect the two of them.
    const std::string nick = "<b>\u0645\u062D\u0645\u062F</b> \u738B&lt;";
    const TextLayoutResult result = Lay(EscapeRichText(nick), -1);
    std::string shown;
    for (const auto& run : result.Runs) {
        // A bold face would mean the tag was obeyed instead of shown.
        EXPECT_NE(run.Face, FontFace::Bold);
        shown += run.Text;
    }
    // Reordered for the eye, but every character is there, the tags as text.
    EXPECT_EQ(DecodeUtf8(shown).size(), DecodeUtf8(nick).size());
    // The opening tag comes before the Arabic, so reordering leaves its three characters together.
    // For the text as a whole only the number of characters is compared, because their order
    // changes.
    EXPECT_NE(shown.find("<b>"), std::string::npos);
}

} // namespace
} // namespace Platform
