// Names in every script drawn with the real fonts of the window (the packages of tools/packages.txt:
// fonts-dejavu-core, fonts-noto-color-emoji, fonts-droid-fallback, fonts-noto-ui-core).
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/sdl/SdlFonts.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "platform/sdl/SdlWindow.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiTestSupport.hpp"

namespace Platform {
namespace {

// Each test gets its own window, opened on the base fixture's Ui. Window is a member of this
// derived class, so it is destroyed before the base fixture's members are.
class SdlTextScriptsTest : public Testing::UiFixture {
protected:
    void SetUp() override
    {
        Window = SdlWindow::Open({true, 1080, 600, "test"}, Ui);
        // A fatal failure here makes gtest skip the test body, so the tests can use Window without
        // checking it again.
        ASSERT_TRUE(Window);
        Canvas = MakeCanvas();
        // With scaling off, one canvas unit is one pixel of the window. The screenshot test
        // depends on this when it turns run boxes into pixel columns.
        Canvas->GetComponent<CanvasScaler>()->SetEnabled(false);
    }
    // Size 40 is repeated in the Advance and ShapedWidth calls that the tests compare with, so
    // change them together. White matters too: the screenshot test finds ink by its brightness.
    // Wrapping is off to keep a name on one line.
    Text* Label(const std::string& text, Rect box = {10, 10, 1000, 80})
    {
        auto* label = MakeElement("label", Canvas, box)->AddComponent<Text>();
        label->SetFontSize(40);
        label->SetWordWrap(false);
        label->SetColor({1, 1, 1, 1});
        label->SetText(text);
        return label;
    }
    // Every character of every run is in the run's font; answers the fonts used.
    std::set<std::string> FontsOf(const TextLayoutResult& layout, const std::string& name)
    {
        std::set<std::string> used;
        SdlFonts& fonts = Window->Fonts();
        for (const auto& run : layout.Runs) {
            if (run.IsSprite)
                continue;
            used.emplace(fonts.FaceName(run.Face));
            // The check goes code point by code point, so invisible ones count too. The family
            // emoji is four people and three joiners, seven code points that must all be in the
            // run's face.
            for (char32_t c : DecodeUtf8(run.Text))
                EXPECT_TRUE(fonts.HasGlyph(run.Face, c)) << name << ": U+" << std::hex << static_cast<unsigned>(c)
                                                         << " is missing from " << fonts.FaceName(run.Face);
        }
        return used;
    }

    std::unique_ptr<SdlWindow> Window;
    SceneObject* Canvas = nullptr;
};

TEST_F(SdlTextScriptsTest, NamesInEveryScriptFindAFontThatHasEachOfTheirCharacters)
{
    struct Case {
        const char* Name;
        std::string Text;
        std::string Font; // the font that draws the name's own script
        bool RightToLeft = false;
    };
    const Case cases[] = {
        {"Latin with accents", "Zoë Bjørnsdóttir Łukasz", "DejaVu Sans"},
        {"Cyrillic", "Дмитрий Ёлкин", "DejaVu Sans"},
        {"Greek", "Αλέξανδρος", "DejaVu Sans"},
        {"Arabic", "محمد الأحمد", "DejaVu Sans", true},
        {"Hebrew", "שלום כהן", "DejaVu Sans", true},
        // DejaVu Sans lacks the last two letters: the whole word takes the Arabic font, to join.
        {"an Urdu word", "کہے", "Noto Sans Arabic UI", true},
        {"Chinese", "王小明", "Droid Sans Fallback"},
        {"Japanese", "さくら ヒナタ 桜", "Droid Sans Fallback"},
        {"Korean", "김민준 한지민", "Droid Sans Fallback"},
        {"Thai", "สมชาย ใจดี", "Noto Sans Thai UI"},
        {"Devanagari", "प्रिया शर्मा", "Noto Sans Devanagari UI"},
        {"emoji with skin tones", "👍🏽👋🏿", "Noto Color Emoji"},
        {"a family sequence", "👨‍👩‍👧‍👦", "Noto Color Emoji"},
        {"a combining accent", "Rene\u0301e", "DejaVu Sans"},
    };
    SdlFonts& fonts = Window->Fonts();
    // These two checks come first so that a machine without the font packages fails with their
    // names, not with a long list of absent characters.
    ASSERT_TRUE(fonts.HasEmoji()) << "fonts-noto-color-emoji is needed";
    ASSERT_GE(fonts.FallbackCount(), 5) << "fonts-droid-fallback and fonts-noto-ui-core are needed";
    for (const Case& c : cases) {
        Text* label = Label(c.Text);
        const TextLayoutResult& layout = label->Layout();
        const std::set<std::string> used = FontsOf(layout, c.Name);
        // The expected font only has to be among those used. The stricter demand for a single font
        // is made below for right-to-left names, whose letters have to join.
        EXPECT_TRUE(used.count(c.Font)) << c.Name << " is drawn with " << *used.begin();
        bool rtl = false;
        for (const auto& run : layout.Runs)
            rtl = rtl || run.RightToLeft;
        EXPECT_EQ(rtl, c.RightToLeft) << c.Name;
        EXPECT_FALSE(layout.Truncated) << c.Name;
        if (c.RightToLeft) {
            EXPECT_EQ(used.size(), 1u) << c.Name << ": one font for the whole name";
        }
        // Bold takes each font's bold file where it has one, with the same characters.
        label->SetBold(true);
        // The returned set is not needed here; the expectations inside FontsOf do the checking.
        FontsOf(label->Layout(), std::string(c.Name) + " in bold");
        // Every case uses the same default box, so the finished label is hidden before the next
        // one is made.
        label->GetSceneObject()->SetActive(false);
    }

    // Emoji sequences are one glyph each: a family is as wide as one face, and so is a skin tone.
    const float one = Label("😀")->Layout().Runs.front().Box.Width;
    // The 30% margin allows for differences between glyphs, yet four separate people in one run
    // would be about four times as wide as one face.
    EXPECT_NEAR(Label("👨‍👩‍👧‍👦")->Layout().Runs.front().Box.Width, one, one * 0.3f);
    EXPECT_NEAR(Label("👍🏽")->Layout().Runs.front().Box.Width, one, one * 0.3f);
    // A combining accent takes no room of its own.
    const float e = fonts.Advance(FontFace::Regular, 40, U'e');
    const TextLayoutResult& accent = Label("e\u0301")->Layout();
    // The accent must share a run with its letter, or the width of the first run would say nothing
    // about the pair.
    ASSERT_EQ(accent.Runs.size(), 1u);
    EXPECT_NEAR(accent.Runs[0].Box.Width, e, 1.0f);
}

TEST_F(SdlTextScriptsTest, ArabicIsJoinedAndRightToLeftRunsReadInTheirOrderInsideALeftToRightLabel)
{
    SdlFonts& fonts = Window->Fonts();
    // The same four letters as in the label below, shaped alone as one right-to-left Arabic word,
    // give the width that the name's run must have.
    const float joined
        = fonts.ShapedWidth(FontFace::Regular, 40, U"\u0645\u062D\u0645\u062F", TextScript::Arabic, true);
    Text* label = Label("Player محمد 12");
    const TextLayoutResult& layout = label->Layout();
    // In a left-to-right line, a number that follows Arabic text is placed on its left. "Player",
    // name, "12" is therefore seen as "Player", "12", name, and the first two merge into one
    // left-to-right run.
    ASSERT_EQ(layout.Runs.size(), 2u);
    EXPECT_EQ(layout.Runs[0].Text, "Player 12 ") << "the number reads after the name, from the right";
    EXPECT_EQ(layout.Runs[1].Text, "محمد");
    EXPECT_TRUE(layout.Runs[1].RightToLeft);
    EXPECT_NEAR(layout.Runs[1].Box.Width, joined, 0.5f);
    EXPECT_NEAR(layout.Runs[1].Box.X, layout.Runs[0].Box.XMax(), 0.01f);

    // In the picture the name's letters are joined: its ink runs across the box without a gap
    // (the same letters standing alone would leave three).
    Host.RunFrame(1.0 / 60.0);
    // The process id keeps test processes that run at the same time from overwriting each other's
    // picture.
    const std::string path = ::testing::TempDir() + "/sdl_text_scripts_" + std::to_string(::getpid()) + ".png";
    ASSERT_TRUE(Window->Renderer().Screenshot(path));
    SDL_Surface* raw = IMG_Load(path.c_str());
    ASSERT_TRUE(raw);
    // One fixed 32-bit layout lets the scan below read a pixel as a single word, whatever format
    // the PNG was loaded in.
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    // Removed before the next assertion, which would otherwise leave the file behind when it
    // fails.
    std::remove(path.c_str());
    ASSERT_TRUE(picture);
    const TextRun& run = layout.Runs[1];
    // Tells whether column x has ink within the height of the run. The 10 is the label's offset in
    // the window. Canvas y grows upwards and picture rows grow downwards, so in a picture 600 high
    // y = 10 is read from row 589.
    auto inked = [&](int x) {
        for (int y = static_cast<int>(10 + run.Box.Y); y < static_cast<int>(10 + run.Box.YMax()); ++y) {
            // The pitch is in bytes, so the row offset is added to a byte pointer before the cast
            // to pixels.
            const auto* row = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(picture->pixels) + (picture->h - 1 - y) * picture->pitch);
            // Shifting by 8 picks the green channel of ARGB. Faint edge pixels of 100 or less do
            // not count as ink, so they cannot hide a gap.
            if (((row[x] >> 8) & 0xFF) > 100)
                return true;
        }
        return false;
    };
    std::vector<bool> columns;
    for (int x = static_cast<int>(10 + run.Box.X); x < static_cast<int>(10 + run.Box.XMax()); ++x)
        columns.push_back(inked(x));
    // Freed before the assertions, which may leave the test early; the search needs only the
    // collected columns.
    SDL_FreeSurface(picture);
    const auto first = std::find(columns.begin(), columns.end(), true);
    // base() of the reverse iterator is one past the last inked column, so empty margins are left
    // out. For columns 0 1 1 0, first is index 1 and last is index 3. With no ink at all, first is
    // the end and last the beginning, and the next assertion fails.
    const auto last = std::find(columns.rbegin(), columns.rend(), true).base();
    ASSERT_LT(first, last) << "the name is drawn";
    EXPECT_EQ(std::find(first, last, false), last) << "a gap between letters: they are not joined";
}

TEST_F(SdlTextScriptsTest, ShrinkToFitAndEllipsisWorkOnNamesInOtherScripts)
{
    Text* shrunk = Label("प्रिया 王小明 محمد 👨‍👩‍👧‍👦", {10, 10, 300, 80});
    shrunk->SetAutoSize(true);
    shrunk->SetMinFontSize(10);
    EXPECT_LT(shrunk->UsedFontSize(), 40.0f);
    EXPECT_FALSE(shrunk->Layout().Truncated);
    // The half unit on top of the box width allows for rounding in the measured text.
    EXPECT_LE(shrunk->Layout().Size.X, 300.5f);

    const std::string family = "👨‍👩‍👧‍👦";
    Text* cut = Label(family + family + family + family + family, {10, 100, 150, 80});
    cut->SetOverflow(TextOverflow::Ellipsis);
    const TextLayoutResult& layout = cut->Layout();
    ASSERT_TRUE(layout.Truncated);
    std::string shown;
    for (const auto& run : layout.Runs)
        shown += run.Text;
    // Guards the subtraction below, which would wrap around for a text shorter than three bytes.
    ASSERT_GE(shown.size(), 3u);
    // The ellipsis is three bytes in UTF-8, whether it is the single character or three dots.
    const std::string kept = shown.substr(0, shown.size() - 3);
    // A family takes 25 bytes: four people of 4 bytes and three joiners of 3. A cut inside a
    // sequence would leave a remainder, while two whole families leave 50 % 25 = 0.
    EXPECT_EQ(kept.size() % family.size(), 0u) << "whole families only: " << kept;
    EXPECT_FALSE(kept.empty());
    EXPECT_LE(layout.Size.X, 150.5f);
}

} // namespace
} // namespace Platform
