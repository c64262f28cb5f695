// The settings' script commands: the values as one line, each setting set by name with the panel's
// effects, refusals with their reasons, and the cloud load's rule.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "client/shell/ScriptRunner.hpp"
#include "client/ui/settings/SettingsFixture.hpp"
#include "logic/core/EventManager.hpp"
#include "platform/frame/HeadlessRunner.hpp"

namespace Velmora {
namespace {

// These tests feed short scripts to the command runner on the loaded game and check its exit code,
// its printed lines, and the effects on events, storage and the screen. A script returns 0 when it
// succeeds and 1 when a line is refused. Output and error text go to two streams that belong to
// the fixture, so they pile up over the scripts of one test until they are cleared.
class SettingsCommandsTest : public Testing::SettingsFixture {
protected:
    int Script(const std::string& script)
    {
        Platform::HeadlessRunner runner(*Host, 0.05);
        runner.SetAdvancedClock(Clock);
        ScriptRunner commands(runner, Out, Err);
        std::istringstream in(script);
        return commands.Run(in);
    }
    std::ostringstream Out;
    std::ostringstream Err;
};

TEST_F(SettingsCommandsTest, TheSettingsAreSetByNameWithThePanelsEffects)
{
    int clouds = 0;
    std::vector<float> offsets;
    // Both handlers write to locals of this test through references, so they are removed under the
    // same owner before the test ends. A later event would otherwise write to variables that are
    // gone.
    QuorlinLogic::GameManager::EventManager().OnCloudSettingsChanged.Add(this, [&] { ++clouds; });
    QuorlinLogic::GameManager::EventManager().OnNotchAdjusted.Add(this, [&](float o) { offsets.push_back(o); });
    // The script prints the settings before and after the changes, so one output holds both the
    // starting values and the result.
    EXPECT_EQ(Script("settings\nsetting notation scientific\nsetting clouds off\nsetting lowbattery on\n"
                     "setting topbar -40\nsetting language EN\nsettings\n"),
        0)
        << Err.str();
    EXPECT_NE(Out.str().find("settings notation=metric eventlog=on sound=on music=on autocollect=off autoinvite=on "
                             "researchnews=on lowbattery=off clouds=on topbar=0 language=EN\n"),
        std::string::npos)
        << Out.str();
    EXPECT_NE(Out.str().find("settings notation=scientific eventlog=on sound=on music=on autocollect=off "
                             "autoinvite=on researchnews=on lowbattery=on clouds=off topbar=-40 language=EN\n"),
        std::string::npos)
        << Out.str();
    // One change of the clouds setting raises one event; printing the settings twice and setting
    // the other values raise none.
    EXPECT_EQ(clouds, 1);
    EXPECT_EQ(offsets, std::vector<float>{-40.0f});
    // Turning the low battery mode on has to reach the screen's frame rate, not just the printed
    // value.
    EXPECT_EQ(Platform::Screen::TargetFrameRate(), 30);
    EXPECT_EQ(Stored("gs_currency_notation_v4"), "1");
    QuorlinLogic::GameManager::EventManager().OnCloudSettingsChanged.Remove(this);
    QuorlinLogic::GameManager::EventManager().OnNotchAdjusted.Remove(this);
    // The notation is kept process-wide: it goes back for the tests that follow.
    Script("setting lowbattery off\nsetting notation metric\n");
}

TEST_F(SettingsCommandsTest, WrongNamesAndValuesAreRefusedWithTheirReason)
{
    struct Case {
        const char* Line;
        const char* Says;
    };
    // The cases part bad values from unknown names. The offset 5 is above the range, and nan fails
    // although it can parse as a number. FR is a well-formed code, yet it gets the same refusal as
    // ../x because it is not packaged.
    const Case cases[] = {
        {"setting clouds maybe", "usage: setting NAME VALUE"},
        {"setting notation roman", "usage: setting NAME VALUE"},
        {"setting topbar 5", "the top bar offset is a number from -100 to 0"},
        {"setting topbar nan", "the top bar offset is a number from -100 to 0"},
        {"setting language ../x", "the language ../x is not one of the packaged languages"},
        {"setting language FR", "the language FR is not one of the packaged languages"},
        {"setting wings on", "there is no setting wings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        // Cleared for each case, since some share a message: the text left by "topbar 5" would let
        // "topbar nan" pass without any refusal of its own.
        Err.str("");
        EXPECT_EQ(Script(std::string(c.Line) + "\n"), 1);
        EXPECT_NE(Err.str().find(c.Says), std::string::npos) << Err.str();
    }
    EXPECT_EQ(Stored("player_chosen_language"), "") << "no refused code was stored";
}

TEST_F(SettingsCommandsTest, CloudLoadWhileOfflineTriesOneLogInAndSaysSo)
{
    QuorlinLogic::GameManager::Settings().SetUserId("player-1");
    // The script itself succeeds although the login does not: the failure is told by an alert, and
    // the advance gives it time to arrive.
    EXPECT_EQ(Script("cloud-load\nadvance 1\n"), 0) << Err.str();
    // Comparing the whole list proves there was exactly one alert, so the login was not reported
    // twice.
    EXPECT_EQ(Alerts->Keys, std::vector<std::string>{"CANT_LOGIN_TO_OUR_NETWORK_ALERT"});
}

} // namespace
} // namespace Velmora
