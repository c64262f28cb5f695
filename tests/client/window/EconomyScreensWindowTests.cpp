// The research, age, species and skills screens played as a player plays them in the window, by UI
// paths only, from the mid-game save at its own time: a research started and finished for gems,
// another started and cancelled, the running age finished and its presentation closed, the species
// screen opened, a skill chosen and the tree reset for gems. The headless game, given the same
// operations as commands, ends in the same state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "client/shell/HeadlessProcessFixture.hpp"

namespace Velmora {
namespace {

using EconomyScreensWindowTest = Testing::HeadlessProcessTest;

#ifdef VELMORA_HEADLESS_GAME_PATH
TEST_F(EconomyScreensWindowTest, ResearchAgeSpeciesAndSkillsAgreeWithTheHeadlessGame)
{
    const std::string save = std::string(VELMORA_TEST_DATA_DIR) + "/saves/mid_game.json";
    // The save was written at 1800002700: a minute later, nothing is offered for the time away.
    const std::string clock = "1800002760";
    const std::string cell = "Shell/Popups/Researches/Window/List/Content/Cell[0]/";
    const std::string yes = "click Shell/Popups/ConfirmPopup/Window/Yes\nframes 30\n";
    const std::string back = "key down escape\nframes 1\nkey up escape\nframes 30\n";
    const std::string script = "frames 60\nadvance 2\nframes 30\n"
                               "click Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 30\n"
        + back
        + "state\n"
        // The research screen from the bottom menu: start the first, finish it for gems.
        + "click Canvas/Menu/Buttons/Research\nframes 30\nclick " + cell + "Invent/Button\nframes 10\nstate\n"
        + "click " + cell
        + "Accelerate/Button\nframes 30\n"
        // The next one started and cancelled through the question.
        + "click " + cell + "Invent/Button\nframes 10\nstate\nclick " + cell + "Cancel/Button\nframes 30\n" + yes
        + back
        // The running age finished from the age screen; the presentation closed.
        + "click Canvas/Menu/Buttons/Ages\nframes 30\nclick Shell/Popups/Age/Window/Accelerate\nframes 60\n"
        + "click Shell/Popups/NewAgePresentation/Window/Continue\nframes 60\n"
        // The species screen, then the skills: the first skill of the first row, then the reset.
        + "click Canvas/Menu/Buttons/Species\nframes 30\n" + back + "popup Skills\nframes 30\n"
        + "click Shell/Popups/Skills/Window/Content/List/Content/Cell[0]/Open/Skills/Skill[0]\nframes 30\n" + yes
        + "state\nclick Shell/Popups/Skills/Window/ResetForGems\nframes 30\n" + yes + "state\nquit\n";
    Testing::RunResult window
        = Run({"--offscreen", "--data-dir", DataDir(), "--clock", clock, "--save", save, "--script", "-"}, script);
    ASSERT_EQ(window.Status, 0) << window.Err;
    const std::vector<GameState> states = window.States();
    ASSERT_EQ(states.size(), 5u) << window.Out;
    const GameState& start = states[0];
    ASSERT_EQ(states[1].RunningResearches.size(), 1u) << "the first research runs";
    const int first = states[1].RunningResearches[0];
    ASSERT_EQ(states[2].RunningResearches.size(), 1u) << "the second research runs";
    const int second = states[2].RunningResearches[0];
    EXPECT_NE(first, second);
    const GameState& chosen = states[3];
    ASSERT_EQ(chosen.Skills.size(), start.Skills.size() + 1) << "one skill chosen";
    int skill = 0;
    for (int id : chosen.Skills)
        if (std::find(start.Skills.begin(), start.Skills.end(), id) == start.Skills.end())
            skill = id;
    const GameState& end = states[4];
    EXPECT_TRUE(end.Skills.empty()) << "the reset forgot every skill";
    EXPECT_EQ(end.SkillResetsByGems, start.SkillResetsByGems + 1);
    EXPECT_GT(end.CurrentAge, start.CurrentAge) << "the age was finished";
    EXPECT_TRUE(end.RunningResearches.empty()) << "the second research was cancelled";
    EXPECT_EQ(window.Err.find("\nerror: "), std::string::npos) << window.Err;

    // The same operations as commands (104: the age running in this save); the headless game's
    // time passes by `advance`.
    const std::string id1 = std::to_string(first);
    const std::string id2 = std::to_string(second);
    const std::string headlessIn = Write("headless_in",
        "advance 4\nresearch " + id1 + "\nadvance 1\naccelerate " + id1 + "\nadvance 1\nresearch " + id2
            + "\nadvance 1\ncancel-research " + id2 + "\nadvance 1\naccelerate 104\nadvance 2\nskill "
            + std::to_string(skill) + "\nadvance 1\nreset-skills-gems\nadvance 1\nstate\nquit\n");
    const std::string headlessOut = (Dir / "headless_out").string();
    const std::string command = Quote(VELMORA_HEADLESS_GAME_PATH) + " --data-dir " + Quote((Dir / "headless").string())
        + " --clock " + clock + " --save " + Quote(save) + " --script - < " + Quote(headlessIn) + " > "
        + Quote(headlessOut) + " 2> " + Quote((Dir / "headless_err").string());
    ASSERT_EQ(std::system(command.c_str()), 0) << Read(Dir / "headless_err");
    Testing::RunResult headless;
    headless.Out = Read(headlessOut);
    const std::vector<GameState> headlessStates = headless.States();
    ASSERT_EQ(headlessStates.size(), 1u) << headless.Out << Read(Dir / "headless_err");
    const GameState& same = headlessStates[0];
    EXPECT_EQ(same.FinishedResearches, end.FinishedResearches);
    EXPECT_EQ(same.RunningResearches, end.RunningResearches);
    EXPECT_EQ(same.CurrentAge, end.CurrentAge);
    EXPECT_EQ(same.Skills, end.Skills);
    EXPECT_EQ(same.SkillResetsByGems, end.SkillResetsByGems);
    EXPECT_EQ(same.UnlockedSpecies, end.UnlockedSpecies);
}
#endif

} // namespace
} // namespace Velmora
