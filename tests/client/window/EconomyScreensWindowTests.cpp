// The research, age, species and skills screens played as a player plays them in the window, by UI
// paths only: from the mid-game save at its own time, the running age finished and its
// presentation closed, a research started and cancelled, started again and finished for gems, the
// species screen opened; after a big bang, the skill tree
// reset for gems and a skill chosen. The headless game, given the same operations as commands, ends in the same state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "client/shell/HeadlessProcessFixture.hpp"
#include "client/window/StartUpSteps.hpp"

namespace Velmora {
namespace {

using EconomyScreensWindowTest = Testing::HeadlessProcessTest;

#ifdef VELMORA_HEADLESS_GAME_PATH
// The last "state" line of a headless run's output file.
GameState LastHeadlessState(const std::string& out)
{
    Testing::RunResult run;
    run.Out = out;
    const std::vector<GameState> states = run.States();
    return states.empty() ? GameState() : states.back();
}

TEST_F(EconomyScreensWindowTest, TheAgeAndAResearchPlayedFromTheirScreensAgreeWithTheHeadlessGame)
{
    const std::string save = std::string(VELMORA_TEST_DATA_DIR) + "/saves/mid_game.json";
    // At the moment the save was written: nothing is offered for time away,
    // every research of its age is done and its next age runs.
    const std::string clock = "1800002700";
    const std::string back = "key down escape\nframes 1\nkey up escape\nframes 30\n";
    const std::string cell = "Shell/Popups/Researches/Window/List/Content/Cell[0]/";
    const std::string script = "frames 60\nadvance 2\nframes 30\n"
                               "click Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 30\n"
        + back
        + "state\n"
        // The running age finished from the age screen; the presentation closed, then the screen.
        + "click Canvas/Menu/Buttons/Ages\nframes 30\nclick Shell/Popups/Age/Window/Accelerate\nframes 60\n"
        + "click Shell/Popups/NewAgePresentation/Window/Continue\nframes 60\n"
        // The age's reward presented over everything, tapped away; the age screen closed.
        + "click Shell/Reward/Dim\nframes 30\n"
        + back
        // The research screen: the first research started, then cancelled through the question.
        + "click Canvas/Menu/Buttons/Research\nframes 30\nclick " + cell + "Invent/Button\nframes 10\nstate\n"
        + "click " + cell + "Cancel/Button\nframes 30\nclick Shell/Popups/ConfirmPopup/Window/Yes\nframes 30\n"
        + "state\n"
        // Started again and finished at once for gems.
        + "click " + cell + "Invent/Button\nframes 10\nclick " + cell + "Accelerate/Button\nframes 30\nstate\n"
        + back
        // The species screen from the bottom menu, and closed.
        + "click Canvas/Menu/Buttons/Species\nframes 30\nstate\n" + back + "state\nquit\n";
    Testing::RunResult window
        = Run({"--offscreen", "--data-dir", DataDir(), "--clock", clock, "--save", save, "--script", "-"}, script);
    ASSERT_EQ(window.Status, 0) << window.Err;
    const std::vector<GameState> states = window.States();
    ASSERT_EQ(states.size(), 6u) << window.Out;
    const GameState& start = states[0];
    ASSERT_EQ(states[1].RunningResearches.size(), 1u) << "the first research runs";
    const int first = states[1].RunningResearches[0];
    EXPECT_TRUE(states[2].RunningResearches.empty()) << "and was cancelled";
    EXPECT_TRUE(states[3].RunningResearches.empty()) << "started again and finished for gems";
    EXPECT_NE(std::find(states[3].FinishedResearches.begin(), states[3].FinishedResearches.end(), first),
        states[3].FinishedResearches.end());
    EXPECT_LT(states[3].Gems, states[2].Gems) << "the finish was paid";
    EXPECT_NE(std::find(states[4].Popups.begin(), states[4].Popups.end(), "Species"), states[4].Popups.end());
    const GameState& end = states[5];
    EXPECT_TRUE(end.RunningResearches.empty());
    EXPECT_EQ(end.CurrentAge, start.CurrentAge + 1) << "the age was finished";
    EXPECT_EQ(window.Err.find("\nerror: "), std::string::npos) << window.Err;

    // The same operations as commands (104: the age running in this save); the headless game's
    // time passes by `advance`.
    const std::string id1 = std::to_string(first);
    const std::string headlessIn = Write("headless_in",
        "advance 4\naccelerate 104\nadvance 2\nresearch " + id1 + "\nadvance 1\ncancel-research " + id1
            + "\nadvance 1\nresearch " + id1 + "\nadvance 1\naccelerate " + id1 + "\nadvance 1\nstate\nquit\n");
    const std::string headlessOut = (Dir / "headless_out").string();
    const std::string command = Quote(VELMORA_HEADLESS_GAME_PATH) + " --data-dir " + Quote((Dir / "headless").string())
        + " --clock " + clock + " --save " + Quote(save) + " --script - < " + Quote(headlessIn) + " > "
        + Quote(headlessOut) + " 2> " + Quote((Dir / "headless_err").string());
    ASSERT_EQ(std::system(command.c_str()), 0) << Read(Dir / "headless_err");
    const GameState same = LastHeadlessState(Read(headlessOut));
    EXPECT_EQ(same.FinishedResearches, end.FinishedResearches);
    EXPECT_EQ(same.RunningResearches, end.RunningResearches);
    EXPECT_EQ(same.CurrentAge, end.CurrentAge);
    EXPECT_EQ(same.UnlockedSpecies, end.UnlockedSpecies);
}

TEST_F(EconomyScreensWindowTest, TheSkillTreeResetForGemsAndAChoiceAgreeWithTheHeadlessGame)
{
    // Level 7 after a big bang, every level's skill chosen; an earlier clock than the save's, so
    // nothing is offered for time away.
    const std::string save = std::string(VELMORA_TEST_DATA_DIR) + "/saves/after_big_bang.json";
    const std::string clock = "1800000000";
    const std::string yes = "click Shell/Popups/ConfirmPopup/Window/Yes\nframes 30\n";
    // The flash sale due at the start lies over the privacy consent.
    const std::string script = std::string("frames 60\nadvance 2\nframes 30\n") + Testing::CLOSE_FLASH_SALE
        + Testing::ACCEPT_PRIVACY
        + "key down escape\nframes 1\nkey up escape\nframes 30\nstate\n"
          "popup Skills\nframes 30\nclick Shell/Popups/Skills/Window/ResetForGems\nframes 30\n"
        + yes + "state\nclick Shell/Popups/Skills/Window/Content/List/Content/Cell[0]/Open/Skills/Skill[1]\nframes 30\n"
        + yes + "state\nquit\n";
    Testing::RunResult window
        = Run({"--offscreen", "--data-dir", DataDir(), "--clock", clock, "--save", save, "--script", "-"}, script);
    ASSERT_EQ(window.Status, 0) << window.Err;
    const std::vector<GameState> states = window.States();
    ASSERT_EQ(states.size(), 3u) << window.Out;
    ASSERT_FALSE(states[0].Skills.empty()) << "the save has chosen skills";
    EXPECT_TRUE(states[1].Skills.empty()) << "the reset forgot them";
    EXPECT_EQ(states[1].SkillResetsByGems, states[0].SkillResetsByGems + 1);
    ASSERT_EQ(states[2].Skills.size(), 1u) << "one skill chosen";
    const int skill = states[2].Skills[0];
    EXPECT_EQ(window.Err.find("\nerror: "), std::string::npos) << window.Err;

    const std::string headlessIn = Write("headless_in",
        "advance 4\nreset-skills-gems\nadvance 1\nskill " + std::to_string(skill) + "\nadvance 1\nstate\nquit\n");
    const std::string headlessOut = (Dir / "headless_out").string();
    const std::string command = Quote(VELMORA_HEADLESS_GAME_PATH) + " --data-dir " + Quote((Dir / "headless").string())
        + " --clock " + clock + " --save " + Quote(save) + " --script - < " + Quote(headlessIn) + " > "
        + Quote(headlessOut) + " 2> " + Quote((Dir / "headless_err").string());
    ASSERT_EQ(std::system(command.c_str()), 0) << Read(Dir / "headless_err");
    const GameState same = LastHeadlessState(Read(headlessOut));
    EXPECT_EQ(same.Skills, states[2].Skills);
    EXPECT_EQ(same.SkillResetsByGems, states[2].SkillResetsByGems);
    EXPECT_EQ(same.Gems, states[2].Gems) << "the same price";
}
#endif

} // namespace
} // namespace Velmora
