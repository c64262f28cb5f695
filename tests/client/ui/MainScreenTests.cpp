/*
 * Plays the loaded game with the main screen alone, without the shell, and checks what a player
 * would see and tap. The fixture loads the save, builds the screen and runs two frames; the tests
 * then act through the UiDriver or on the pocket itself, run a frame or more, and read back
 * labels, rectangles and amounts. Frames have to pass between an act and the reading of a label.
 * The last test takes the same road through a text script, whose replies and errors are read from
 * two streams.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "client/shell/ClientFixture.hpp"
#include "client/shell/ScriptRunner.hpp"
#include "client/shell/UiScriptCommands.hpp"
#include "client/ui/main/MainScreen.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/Pocket.hpp"
#include "platform/frame/HeadlessRunner.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiDriver.hpp"
#include "platform/ui/UiSystem.hpp"

namespace Velmora {
namespace {

using Platform::Rect;
using QuorlinLogic::GameManager;

// The loaded game with the first screen on a 1080 by 1920 screen (fixed text metrics).
class MainScreenTest : public Testing::ClientLoadTest {
protected:
    void SetUp() override
    {
        ClientLoadTest::SetUp();
        ASSERT_TRUE(Game->LoadSave());
        GameManager::EnableUpdate();
        Platform::Screen::SetSize(1080, 1920);
        Ui = std::make_unique<Platform::UiSystem>(*Host);
        Driver = std::make_unique<Platform::UiDriver>(*Ui);
        MainScreen::RegisterSprites();
        MainScreen::Build();
        RunFrames(2, 1.0 / 60.0);
    }
    void TearDown() override
    {
        // The driver was built on the Ui, so it is let go first, and both go before the base
        // fixture takes down the host.
        Driver.reset();
        Ui.reset();
        ClientLoadTest::TearDown();
    }
    // Gives null for a path without an object. The scene keeps the text; the caller only borrows
    // it.
    Platform::Text* Label(const std::string& path) const
    {
        Platform::SceneObject* object = Driver->Find(path);
        return object ? object->GetComponent<Platform::Text>() : nullptr;
    }

    std::unique_ptr<Platform::UiSystem> Ui;
    std::unique_ptr<Platform::UiDriver> Driver;
};

// Half a pixel of slack on each side absorbs rounding: against an outer edge at 0, an inner edge
// at -0.4 is inside and one at -0.6 is not.
bool Inside(const Rect& inner, const Rect& outer)
{
    return inner.XMin() >= outer.XMin() - 0.5f && inner.XMax() <= outer.XMax() + 0.5f
        && inner.YMin() >= outer.YMin() - 0.5f && inner.YMax() <= outer.YMax() + 0.5f;
}

// The shared area must be more than half a pixel both wide and high, so neighbours that touch
// along an edge do not overlap, however long the edge.
bool Overlap(const Rect& a, const Rect& b)
{
    const Rect both = Rect::Intersect(a, b);
    return both.Width > 0.5f && both.Height > 0.5f;
}

TEST_F(MainScreenTest, ThePursesAndTheIncomeShowAndNothingOverlapsOrIsCutOff)
{
    const Rect screen{0, 0, 1080, 1920};
    const Rect bar = Driver->ScreenRect("Canvas/Bar").value();
    EXPECT_TRUE(Inside(bar, screen));
    std::vector<Rect> purses;
    for (const char* purse : {"Jules", "Watts", "Gems"}) {
        SCOPED_TRACE(purse);
        const std::string path = std::string("Canvas/Bar/") + purse;
        EXPECT_EQ(Driver->PlainText(path + "/Label"), "0");
        EXPECT_TRUE(Driver->IsActive(path + "/Icon"));
        for (const char* part : {"/Icon", "/Label"})
            EXPECT_TRUE(Inside(Driver->ScreenRect(path + part).value(), bar));
        EXPECT_FALSE(Overlap(Driver->ScreenRect(path + "/Icon").value(), Driver->ScreenRect(path + "/Label").value()));
        // Kept in the order of the loop, so the checks below compare neighbours: Jules with Watts,
        // then Watts with Gems.
        purses.push_back(Driver->ScreenRect(path).value());
    }
    EXPECT_FALSE(Overlap(purses[0], purses[1]));
    EXPECT_FALSE(Overlap(purses[1], purses[2]));
    EXPECT_EQ(Driver->PlainText("Canvas/Bar/Income"), "0 /s");
    // The plain text leaves the sprite out, so only the runs show that the icon stands between the
    // amount and the "/s".
    const std::vector<std::string> runs = Driver->TextRuns("Canvas/Bar/Income");
    EXPECT_EQ(runs, (std::vector<std::string>{"0 ", "<sprite text_icons 0>", "/s"}));
    for (const char* label : {"Canvas/Bar/Jules/Label", "Canvas/Bar/Income"})
        EXPECT_FALSE(Label(label)->Layout().Truncated) << label;
}

TEST_F(MainScreenTest, ATapOnTheWorldIsATapOfThePocket)
{
    Driver->Click("Canvas/TapArea");
    RunFrames(1, 1.0 / 60.0);
    EXPECT_EQ(GameManager::Pocket().Jules().Amount(), 1.0);
    EXPECT_EQ(Driver->PlainText("Canvas/Bar/Jules/Label"), "1");
    // The amount must stay at the 1.0 of the first tap.
    Driver->Click("Canvas/Bar/Watts"); // the bar is no tap area
    RunFrames(1, 1.0 / 60.0);
    EXPECT_EQ(GameManager::Pocket().Jules().Amount(), 1.0);
}

TEST_F(MainScreenTest, PursesFollowTheirAmountsAndAnIdlePurseIsLeftAlone)
{
    Platform::Text* jules = Label("Canvas/Bar/Jules/Label");
    auto& pocket = GameManager::Pocket();
    pocket.Jules().AddSingle(100, true, false);
    // The premium currency is the one the Gems label shows.
    pocket.Premium().AddSingle(7, true, false);
    RunFrames(1, 1.0 / 60.0);
    EXPECT_EQ(jules->GetText(), "100");
    EXPECT_EQ(Driver->PlainText("Canvas/Bar/Gems/Label"), "7");
    // Taken once the label has caught up with its amount. Thirty frames without a change must
    // leave it the same; a text set again, even to the same words, is what this guards against.
    const std::uint64_t version = jules->Version();
    RunFrames(30, 1.0 / 60.0);
    EXPECT_EQ(jules->Version(), version) << "an idle purse formats no text";
}

TEST_F(MainScreenTest, TheUiScriptCommandsDriveTheScreenByPath)
{
    Platform::HeadlessRunner runner(*Host, 1.0 / 60.0);
    std::ostringstream out;
    std::ostringstream err;
    ScriptRunner script(runner, out, err);
    UiScriptCommands commands(*Driver, runner, nullptr);
    commands.AttachTo(script);
    std::istringstream lines("click TapArea\nclick Canvas/TapArea\nframes 3\nui Canvas/Bar/Jules/Label\n"
                             "click Nowhere\nscreenshot shot.png\nkey down nokey\nfly\ndrag TapArea Canvas/Bar 2\n"
                             "world 16\nworld 4\nbigbang-start\nframes 20\n");
    // Run goes on after a failing line and answers how many failed. Of the thirteen lines these
    // are five: the click on Nowhere, the screenshot, the key, fly and world 16.
    EXPECT_EQ(script.Run(lines), 5);
    EXPECT_NE(err.str().find("error: world: usage: world AGE (1 to 15)"), std::string::npos) << err.str();
    EXPECT_NE(Host->Scene().Find("WorldPreview"), nullptr) << "the world of age 4 is shown";
    EXPECT_NEAR(Driver->EffectiveAlpha("Canvas/Bar"), 0.0f, 0.01f) << "a big bang hides the bars";
    // Two clicks and the drag: a press on the tap area is a tap where the finger lifts, as a drag of
    // the world ends.
    EXPECT_EQ(GameManager::Pocket().Jules().Amount(), 3.0);
    EXPECT_NE(out.str().find(R"("name":"Label")"), std::string::npos);
    // The ui line comes after the two clicks and three frames but before the drag, so it prints 2
    // while the pocket ends at 3. It also shows that TapArea and Canvas/TapArea reach the same
    // object.
    EXPECT_NE(out.str().find(R"("text":"2")"), std::string::npos);
    EXPECT_NE(err.str().find("error: click: there is no object Nowhere"), std::string::npos);
    EXPECT_NE(err.str().find("error: screenshot: no screenshot was written"), std::string::npos);
    EXPECT_NE(err.str().find("error: key: usage"), std::string::npos);
    // The whole list of commands is compared in its order, so a command added to or moved in it
    // changes this text too. Of the script's words, only fly is not on it.
    EXPECT_NE(err.str().find(
                  "click, click-row, press, release, drag, key, type, frames, screenshot, world, bigbang-start, ui, "
                  "text-samples, "
                  "video-button)"),
        std::string::npos);
}

} // namespace
} // namespace Velmora
