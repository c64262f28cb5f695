// The screen kit's pieces on a 1080 by 1920 screen (fixed text metrics): labels shrink, then end
// with an ellipsis; buttons show their kind; price buttons turn red when unaffordable; the popup
// frame keeps its footer inside the window; lists show their empty line only without rows;
// progress bars and timers show their values; tab rows select one tab.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>

#include "client/shell/ClientFixture.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/Theme.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RecyclingListView.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiDriver.hpp"
#include "platform/ui/UiSystem.hpp"

namespace Velmora {
namespace {

using Platform::Rect;

// Prepares a loaded game with a UI, a driver that finds elements by path, and a root canvas for
// the kit's pieces. Pieces are built under Canvas, and a test runs at least one frame before it
// reads layout or text through the driver.
class KitTest : public Testing::ClientLoadTest {
protected:
    void SetUp() override
    {
        ClientLoadTest::SetUp();
        ASSERT_TRUE(Game->LoadSave());
        Platform::Screen::SetSize(1080, 1920);
        Ui = std::make_unique<Platform::UiSystem>(*Host);
        Driver = std::make_unique<Platform::UiDriver>(*Ui);
        // Registering the sprites also installs the palette that the named text colours need, so
        // it comes before anything is built or parsed.
        Theme::RegisterSprites();
        Canvas = Kit::RootCanvas("Canvas");
    }
    void TearDown() override
    {
        // The driver was made from a reference to the UI system, and that system from the host.
        // They are released in the reverse order, before the base class takes the client down.
        Driver.reset();
        Ui.reset();
        ClientLoadTest::TearDown();
    }
    std::unique_ptr<Platform::UiSystem> Ui;
    std::unique_ptr<Platform::UiDriver> Driver;
    Platform::SceneObject* Canvas = nullptr;
};

bool Inside(const Rect& inner, const Rect& outer)
{
    // Half a pixel of slack on each side absorbs rounding in the layout. With an outer left edge
    // at 100, an inner edge at 99.6 passes and one at 99.4 does not.
    return inner.XMin() >= outer.XMin() - 0.5f && inner.XMax() <= outer.XMax() + 0.5f
        && inner.YMin() >= outer.YMin() - 0.5f && inner.YMax() <= outer.YMax() + 0.5f;
}

TEST_F(KitTest, LabelsShrinkToSixTenthsThenEndWithAnEllipsis)
{
    struct Case {
        const char* Text;
        bool Shrunk;
        bool Cut;
    };
    // A box of 400 by 80 with bold amounts of 52 (fixed metrics: a character is half its size wide).
    const Case cases[] = {{"12.5k", false, false}, {"12345678901234567890", true, false},
        {"1234567890123456789012345678901234567890", true, true}};
    // At size 52 a character is 26 wide. Five characters need 130 of the 400 and keep their size.
    // Twenty need 520, so they shrink; at the limit of 0.6 they would need only 312. Forty still
    // need 624 at that limit, so they are cut.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        Platform::Text* label = Kit::Label(*Kit::Centred("Amount", *Canvas, {0, 0}, {400, 80}), Kit::Amount);
        label->SetText(c.Text);
        RunFrames(1);
        EXPECT_EQ(label->UsedFontSize() < Theme::HeadingSize, c.Shrunk);
        // The shrinking must stop at the limit even for the text that is cut. The small margin is
        // for float rounding.
        EXPECT_GE(label->UsedFontSize(), Theme::HeadingSize * Theme::ShrinkLimit - 0.01f);
        EXPECT_EQ(label->Layout().Truncated, c.Cut);
        if (c.Cut) {
            EXPECT_NE(label->Layout().Runs.back().Text.find("…"), std::string::npos) << "ends with an ellipsis";
        }
        // Removed at once, so the next case's label of the same name does not stand beside this
        // one.
        label->GetSceneObject()->DestroyImmediate();
    }
}

TEST_F(KitTest, ButtonsShowTheirKindAndAPriceTurnsRedWhenItCannotBePaid)
{
    Platform::Button* yes
        = Kit::TextButton("Yes", *Canvas, {0, 0}, {300, Theme::ButtonHeight}, Kit::ButtonKind::Primary, "YES");
    RunFrames(1);
    EXPECT_EQ(Driver->PlainText("Canvas/Yes/Label"), "Yes") << "the key's English text";
    EXPECT_EQ(yes->GetSceneObject()->GetComponent<Platform::Image>()->Color(), Theme::Positive);
    EXPECT_FALSE(Driver->IsActive("Canvas/Yes/Outline"));
    // The same button passes through the kinds, so this checks that a change undoes the one
    // before. Disabled turns interaction off, and Secondary has to turn it on again and show the
    // outline that Primary hides.
    Kit::SetButtonKind(*yes, Kit::ButtonKind::Disabled);
    RunFrames(1);
    EXPECT_EQ(yes->GetSceneObject()->GetComponent<Platform::Image>()->Color(), Theme::Disabled);
    EXPECT_FALSE(Driver->IsInteractable("Canvas/Yes"));
    Kit::SetButtonKind(*yes, Kit::ButtonKind::Secondary);
    RunFrames(1);
    EXPECT_TRUE(Driver->IsActive("Canvas/Yes/Outline"));
    EXPECT_TRUE(Driver->IsInteractable("Canvas/Yes"));

    const Kit::PriceButton buy = Kit::MakePriceButton("Buy", *Canvas, {0, -300}, {360, Theme::ButtonHeight}, "gems");
    // The last argument says whether the price can be paid. The amount's colour changes within the
    // call and can be read at once, while the driver's text is read after a frame.
    Kit::SetPrice(buy, "1.5k", true);
    EXPECT_EQ(buy.Amount->Color(), Theme::Text);
    Kit::SetPrice(buy, "2.5M", false);
    RunFrames(1);
    EXPECT_EQ(buy.Amount->Color(), Theme::Negative);
    EXPECT_EQ(Driver->PlainText("Canvas/Buy/Amount"), "2.5M");
    EXPECT_TRUE(Inside(*Driver->ScreenRect("Canvas/Buy/Icon"), *Driver->ScreenRect("Canvas/Buy")));
}

TEST_F(KitTest, ThePopupFrameHasItsPartsWhereTheyBelong)
{
    Kit::PopupFrameOptions options;
    options.TitleKey = "YES";
    options.CloseButton = true;
    const Kit::PopupFrame frame = Kit::MakePopupFrame("Question", *Canvas, options);
    Kit::Label(*Kit::ContentArea("Text", frame), Kit::Body)->SetText("Sure?");
    // The numbers are the button's position and how many buttons share the footer: 0 of 2 is the
    // left half and 1 of 2 the right.
    Kit::FooterButton("Ok", frame, 0, 2, Kit::ButtonKind::Primary, "YES");
    Kit::FooterButton("Cancel", frame, 1, 2, Kit::ButtonKind::Secondary, "NO");
    // The frame is woken by hand, with its object active and its alpha full, so that its parts can
    // be measured. Its group still takes no input, as the check below shows.
    frame.Root->SetActive(true);
    frame.Group->SetAlpha(1.0f);
    RunFrames(1);
    EXPECT_FALSE(frame.Group->Interactable()) << "asleep until the popup system shows it";
    const Rect window = *Driver->ScreenRect("Canvas/Question/Window");
    const Rect text = *Driver->ScreenRect("Canvas/Question/Window/Text");
    EXPECT_EQ(*Driver->ScreenRect("Canvas/Question/Dim"), Rect(0, 0, 1080, 1920));
    for (const char* part : {"Title", "Close", "Text", "Ok", "Cancel"}) {
        SCOPED_TRACE(part);
        EXPECT_TRUE(Inside(*Driver->ScreenRect(std::string("Canvas/Question/Window/") + part), window));
    }
    const Rect ok = *Driver->ScreenRect("Canvas/Question/Window/Ok");
    const Rect cancel = *Driver->ScreenRect("Canvas/Question/Window/Cancel");
    EXPECT_LE(ok.XMax(), cancel.XMin()) << "side by side";
    // The y axis points up, so the button's top edge must not lie above the text's bottom edge.
    EXPECT_LE(ok.YMax(), text.YMin() + 0.5f) << "below the content";
    EXPECT_GE(ok.Height, Theme::TouchTarget);
    EXPECT_EQ(Driver->PlainText("Canvas/Question/Window/Title"), "Yes");
    // The touch area is a child of its own, so its width is measured instead of that of the
    // visible close button.
    EXPECT_GE(Driver->ScreenRect("Canvas/Question/Window/Close/Hit")->Width, Theme::TouchTarget);
}

TEST_F(KitTest, AListShowsItsEmptyLineOnlyWithoutRows)
{
    int built = 0;
    // Rows of 120 in a box of 1200 leave about ten in sight. The builder runs once for each cell
    // created and not for each row, which is why 50 rows must stay under 20 builds.
    const Kit::ListParts list = Kit::MakeList(
        "Messages", *Kit::Centred("Box", *Canvas, {0, 0}, {900, 1200}), 120.0f,
        [&built](Platform::SceneObject& cell) {
            ++built;
            Kit::Label(*Kit::Stretched("Text", cell), Kit::Body);
        },
        "NO");
    RunFrames(2);
    EXPECT_TRUE(Driver->IsActive("Canvas/Box/Messages/Empty"));
    EXPECT_EQ(Driver->PlainText("Canvas/Box/Messages/Empty"), "No");
    for (int i = 0; i < 50; ++i)
        list.List->Data().emplace_back(i);
    // Changing the data does not touch the cells by itself. RefillCells must follow each change,
    // for filling as well as for clearing, before the empty line and the rows match it.
    list.List->RefillCells();
    RunFrames(2);
    EXPECT_FALSE(Driver->IsActive("Canvas/Box/Messages/Empty"));
    EXPECT_TRUE(Driver->Find("Cell[3]"));
    EXPECT_LT(built, 20) << "cells only for the rows in sight";
    list.List->Data().clear();
    list.List->RefillCells();
    RunFrames(2);
    EXPECT_TRUE(Driver->IsActive("Canvas/Box/Messages/Empty"));
}

TEST_F(KitTest, ProgressBarsTimersAndTabsShowTheirValues)
{
    const Kit::ProgressBar bar = Kit::MakeProgressBar("Progress", *Canvas, {0, 0}, {800, Theme::ProgressHeight});
    struct Fill {
        float Share;
        float Shown;
    };
    // Shares outside 0 to 1 are clamped: 1.7 fills the bar and -1 empties it. The value's text is
    // passed separately and is not derived from the share.
    for (const Fill& f : {Fill{0.3f, 0.3f}, Fill{1.7f, 1.0f}, Fill{-1.0f, 0.0f}}) {
        Kit::SetProgress(bar, f.Share, "3/10");
        EXPECT_FLOAT_EQ(bar.Fill->FillAmount(), f.Shown);
    }
    RunFrames(1);
    EXPECT_EQ(Driver->PlainText("Canvas/Progress/Value"), "3/10");

    struct Time {
        double Seconds;
        const char* Text;
    };
    // 725 is 12 minutes and 5 seconds. 3725 adds an hour, so the minutes are padded to two digits.
    // 100800 is 86400 plus 14400, and from there only days and hours are shown. A negative time
    // reads as zero.
    for (const Time& t : {Time{725, "12:05"}, Time{3725, "1:02:05"}, Time{100800, "1d 4h"}, Time{-5, "0:00"}}) {
        SCOPED_TRACE(t.Seconds);
        EXPECT_EQ(Kit::TimerText(t.Seconds), t.Text);
    }

    // Each pair is the tab's object name, used in the driver's paths, and the key of its text. The
    // selected index counts from 0, so 1 is the "No" tab.
    const Kit::TabRow tabs = Kit::MakeTabRow("Tabs", *Canvas, Theme::TouchTarget, {{"Yes", "YES"}, {"No", "NO"}});
    Kit::ShowSelectedTab(tabs, 1);
    RunFrames(1);
    EXPECT_EQ(tabs.Tabs[1]->GetSceneObject()->GetComponent<Platform::Image>()->Color(), Theme::Positive);
    EXPECT_EQ(tabs.Tabs[0]->GetSceneObject()->GetComponent<Platform::Image>()->Color(), Theme::PanelRaised);
    EXPECT_EQ(Driver->PlainText("Canvas/Tabs/No/Label"), "No");
    EXPECT_LE(Driver->ScreenRect("Canvas/Tabs/Yes")->XMax(), Driver->ScreenRect("Canvas/Tabs/No")->XMin());
}

TEST_F(KitTest, NamedTextColoursDrawInTheThemesReadableColours)
{
    // The logic's strings keep their tags; the kit's palette (installed with the sprites) decides
    // what they draw in on the dark panels.
    struct Case {
        const char* Input;
        Platform::Color Drawn;
    };
    // Names go through the theme's palette, so green draws as Theme::Positive. A hex value is
    // drawn exactly as written, even when it is dark.
    const Case cases[] = {
        {"<color=green>3/5</color>", Theme::Positive},
        {"<color=red>1/5</color>", Theme::Negative},
        {"<color=purple>12m</color>", Theme::Violet},
        {"<color=white>w</color>", Platform::Color(1, 1, 1)},
        {"<color=#113031>hex</color>", Theme::Hex(0x113031)},
    };
    // Weighs the channels by how bright they look, with green counting most: pure green gives
    // 0.7152 and pure blue 0.0722.
    auto luminance = [](const Platform::Color& c) { return 0.2126f * c.R + 0.7152f * c.G + 0.0722f * c.B; };
    for (const Case& c : cases) {
        const Platform::RichTextDocument document = Platform::ParseRichText(c.Input);
        ASSERT_EQ(document.Spans.size(), 1u) << c.Input;
        // The colour is optional, so it is checked before the comparison below dereferences it.
        ASSERT_TRUE(document.Spans[0].Style.Color) << c.Input;
        EXPECT_EQ(*document.Spans[0].Style.Color, c.Drawn) << c.Input;
    }
    // Every mapped name reads on a panel: clearly lighter than the panel behind it.
    for (const Theme::NamedTextColour& named : Theme::NamedTextColours)
        EXPECT_GT(luminance(*Platform::RichTextNamedColor(named.Name)), luminance(Theme::PanelRaised) + 0.2f)
            << named.Name;
    // A name that has no mapping is not treated as a tag: the whole text stays in view, brackets
    // included.
    EXPECT_EQ(Platform::ParseRichText("<color=teal>x").PlainText(), "<color=teal>x");
}

} // namespace
} // namespace Velmora
