/*
 * Text layout is tested first on its own, with fixed metrics and a given box, and then through
 * Text labels in a scene. The first group calls Lay and inspects the runs directly or groups them
 * into lines with Lines; the second sets properties on a label, runs frames and reads its layout.
 * The expected numbers follow from the metrics: a character is half the font size wide. The sprite
 * catalogue is shared between tests, so the test that fills it clears it before and after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Sprite.hpp"
#include "platform/ui/TextLayout.hpp"
#include "platform/ui/UiTestSupport.hpp"

namespace Platform {
namespace {

// The fixed metrics: a 20-pixel font has characters 10 wide and lines 24 high.
std::vector<std::string> Lines(const TextLayoutResult& result)
{
    std::vector<std::string> lines;
    float baseline = 1e30f;
    for (const auto& run : result.Runs) {
        // Y grows upwards, so a lower baseline means a new line. Lines are 24 apart at this font
        // size, and the slack of 1 keeps tiny differences from splitting one.
        if (lines.empty() || run.Baseline < baseline - 1.0f) {
            lines.emplace_back();
            baseline = run.Baseline;
        }
        // A sprite has no text to show, so a marker stands in its place.
        lines.back() += run.IsSprite ? std::string("[s]") : run.Text;
    }
    return lines;
}

// A height of -1 is passed where the number of lines should not be limited.
TextLayoutResult Lay(std::string_view text, float width, float height, bool wrap, TextOverflow overflow,
    TextAnchor alignment = TextAnchor::UpperLeft)
{
    FixedTextMetrics metrics;
    TextLayoutSettings settings;
    settings.FontSize = 20;
    settings.Box = {0, 0, width, height};
    settings.Wrap = wrap;
    settings.Overflow = overflow;
    settings.Alignment = alignment;
    TextLayoutResult result;
    LayoutText(ParseRichText(text), settings, metrics, result);
    return result;
}

TEST(TextLayoutTest, LinesBreakAtSpacesLineBreaksAndInsideLongWords)
{
    struct Case {
        const char* Name;
        const char* Text;
        float Width, Height;
        bool Wrap;
        TextOverflow Overflow;
        std::vector<std::string> Expected;
        bool Truncated;
    };
    // A box 50 wide holds five characters, so truncating keeps "hello", while the ellipsis needs a
    // place of its own and leaves "hell…". A height of 50 holds two lines of 24 and not a third.
    // The space at a wrap is dropped. An empty line makes no run, so Lines reports only "a" and
    // "b" for that case.
    const Case cases[] = {
        {"fits", "hello world", 200, -1, true, TextOverflow::Overflow, {"hello world"}, false},
        {"wraps at the space", "hello world", 100, -1, true, TextOverflow::Overflow, {"hello", "world"}, false},
        {"a long word breaks inside", "abcdefghijkl", 100, -1, true, TextOverflow::Overflow, {"abcdefghij", "kl"},
            false},
        {"line breaks of three kinds", "a\nb\r\nc\rd", 200, -1, true, TextOverflow::Overflow, {"a", "b", "c", "d"},
            false},
        {"an empty line keeps its place", "a\n\nb", 200, -1, true, TextOverflow::Overflow, {"a", "b"}, false},
        {"no wrap overflows", "hello world", 50, -1, false, TextOverflow::Overflow, {"hello world"}, false},
        {"no wrap, cut", "hello world", 50, -1, false, TextOverflow::Truncate, {"hello"}, true},
        {"no wrap, ellipsis", "hello world", 50, -1, false, TextOverflow::Ellipsis, {"hell…"}, true},
        {"too many lines, cut", "one two three", 40, 50, true, TextOverflow::Truncate, {"one", "two"}, true},
        {"too many lines, ellipsis", "one two three", 40, 50, true, TextOverflow::Ellipsis, {"one", "two…"}, true},
        {"the first line always shows", "one", 40, 5, true, TextOverflow::Truncate, {"one"}, false},
    };
    for (const Case& c : cases) {
        // Adds the case's name to any failure inside the loop body.
        SCOPED_TRACE(c.Name);
        TextLayoutResult result = Lay(c.Text, c.Width, c.Height, c.Wrap, c.Overflow);
        EXPECT_EQ(Lines(result), c.Expected);
        EXPECT_EQ(result.Truncated, c.Truncated);
    }
}

TEST(TextLayoutTest, AlignmentPlacesTheBlockInTheBox)
{
    // Two lines of 5 and 3 characters (50 and 30 wide), 48 high, in a 200 by 100 box.
    struct Case {
        TextAnchor Alignment;
        float FirstX, SecondX, Top;
    };
    // Centred, the lines start at (200 - 50) / 2 = 75 and (200 - 30) / 2 = 85, and the block's top
    // is at 50 + 24 = 74. At the lower right they start at 150 and 170, with the top at 48. Each
    // line is aligned by its own width.
    const Case cases[] = {{TextAnchor::UpperLeft, 0, 0, 100}, {TextAnchor::MiddleCenter, 75, 85, 74},
        {TextAnchor::LowerRight, 150, 170, 48}};
    for (const Case& c : cases) {
        TextLayoutResult result = Lay("hello\nabc", 200, 100, true, TextOverflow::Overflow, c.Alignment);
        // Stops the test before the indexing below could go past the end.
        ASSERT_EQ(result.Runs.size(), 2u);
        EXPECT_NEAR(result.Runs[0].Box.X, c.FirstX, 1e-3) << static_cast<int>(c.Alignment);
        EXPECT_NEAR(result.Runs[1].Box.X, c.SecondX, 1e-3);
        // The first line's box (descent to ascent, 20 high) sits 2 below the block's top.
        EXPECT_NEAR(result.Runs[0].Box.YMax(), c.Top - 2, 1e-3);
        // The size is the widest line by two line heights, the same for every alignment.
        EXPECT_EQ(result.Size, Vector2(50, 48));
    }
}

TEST(TextLayoutTest, RunsSplitByStyleAndInlineSpritesTakeAnEm)
{
    // Registrations last beyond a test, so this one starts from an empty catalogue to be sure
    // which sheet its tags find.
    SpriteCatalog::Clear();
    // The sheet holds a single sprite, so index 0 exists and index 7 does not.
    SpriteCatalog::RegisterSheet("text_icons", {{SpriteSource::Kind::Svg, "a.svg", {100, 100}}});
    TextLayoutResult result = Lay("ab<color=red>cd</color><sprite index=0><size=50%>ef</size><sprite index=7>", 500, -1,
        true, TextOverflow::Overflow);
    ASSERT_EQ(result.Runs.size(), 4u); // the unknown sprite index 7 takes no room
    EXPECT_EQ(result.Runs[0].Text, "ab");
    EXPECT_EQ(result.Runs[1].Text, "cd");
    EXPECT_EQ(result.Runs[1].Color, Color(1, 0, 0, 1));
    EXPECT_TRUE(result.Runs[2].IsSprite);
    // Four characters of 10 come before the sprite, so it starts at 40. It is as wide as the font
    // size, 20, which puts "ef" at 60.
    EXPECT_NEAR(result.Runs[2].Box.X, 40, 1e-3);
    EXPECT_NEAR(result.Runs[2].Box.Width, 20, 1e-3);
    EXPECT_EQ(result.Runs[3].Text, "ef");
    // Half of the font size 20.
    EXPECT_EQ(result.Runs[3].PixelSize, 10);
    EXPECT_NEAR(result.Runs[3].Box.X, 60, 1e-3);
    SpriteCatalog::Clear();
}

TEST(TextLayoutTest, EmojiUseTheEmojiFace)
{
    TextLayoutResult result = Lay("hi 😀!", 500, -1, true, TextOverflow::Overflow);
    // The change of face splits the text: the letters, the emoji and the "!" are separate runs.
    ASSERT_EQ(result.Runs.size(), 3u);
    EXPECT_EQ(result.Runs[0].Text, "hi ");
    EXPECT_EQ(result.Runs[1].Face, FontFace::Emoji);
    EXPECT_EQ(result.Runs[1].Text, "😀");
    // The emoji is a full em wide, twice the width of a letter.
    EXPECT_NEAR(result.Runs[1].Box.Width, 20, 1e-3);
}

using TextTest = Testing::UiFixture;

TEST_F(TextTest, ALabelIsLaidOutOnlyWhenSomethingItShowsChanged)
{
    auto* canvas = MakeCanvas();
    auto* label = MakeElement("label", canvas, {0, 0, 300, 100})->AddComponent<Text>();
    label->SetText("Jules 100");
    Frames(1);
    // The run's address serves as a mark: it is compared after more frames, before the text
    // changes. It must not be used after that, because a new layout may replace the runs.
    const TextRun* run = &label->Layout().Runs.front();
    Frames(3);
    EXPECT_EQ(&label->Layout().Runs.front(), run) << "the cached layout was kept";
    const std::uint64_t version = label->Version();
    // Setting the same text again must not count as a change, so the version stays where it was.
    label->SetText("Jules 100");
    EXPECT_EQ(label->Version(), version);
    label->SetText("Jules 101");
    Frames(1);
    EXPECT_EQ(Driver.TextRuns("label"), std::vector<std::string>{"Jules 101"});
}

TEST_F(TextTest, AutoSizeShrinksTheFontUntilTheTextFits)
{
    auto* canvas = MakeCanvas();
    auto* label = MakeElement("label", canvas, {0, 0, 100, 40})->AddComponent<Text>();
    label->SetFontSize(40);
    label->SetMinFontSize(10);
    label->SetAutoSize(true);
    // With wrapping on, the text could fit by taking a second line instead of a smaller font.
    label->SetWordWrap(false);
    label->SetText("1234567890"); // 10 characters: fits at 20 units
    Frames(1);
    // Ten characters, each half the font size wide, fill 100 units at size 20, and the 24-high
    // line fits in 40, so width sets the limit. The lower bound of 18 leaves room for a search
    // that stops a little under the best size.
    EXPECT_LE(label->UsedFontSize(), 20.0f);
    EXPECT_GE(label->UsedFontSize(), 18.0f);
    EXPECT_FALSE(label->Layout().Truncated);
}

TEST_F(TextTest, FindLinkAtAnswersTheLinkUnderAPoint)
{
    auto* canvas = MakeCanvas();
    auto* label = MakeElement("label", canvas, {100, 100, 600, 100})->AddComponent<Text>();
    label->SetFontSize(20);
    label->SetText("read <link=\"terms\">the terms</link> now");
    Frames(1);
    // The link tag splits the text into "read ", "the terms" and " now", so the linked words are
    // run 1.
    const TextRun& link = label->Layout().Runs[1];
    // Link is an index into the document's links, and 0 is the first of them.
    ASSERT_EQ(link.Link, 0);
    // Run boxes are in the label's own coordinates while FindLinkAt takes a screen point, so the
    // centre has to be converted; the label does not sit at the screen's origin.
    const Vector2 inside = label->Rect()->LocalToScreen().Apply(link.Box.Center());
    EXPECT_EQ(label->FindLinkAt(inside), "terms");
    const Vector2 outside = label->Rect()->LocalToScreen().Apply(label->Layout().Runs[0].Box.Center());
    // Over plain text the answer is empty, which is different from a link with some other name.
    EXPECT_FALSE(label->FindLinkAt(outside));
}

} // namespace
} // namespace Platform
