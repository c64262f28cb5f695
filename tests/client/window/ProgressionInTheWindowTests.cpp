// The daily loop and the goals played as a player plays them in the window, by UI paths only: the
// login calendar's day, a daily task finished by tapping and claimed, another skipped for gems, the
// first milestone chest; a quest claimed from its cell, the rest with "claim all", an achievement.
// The game then agrees with the same operations in the headless game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "client/shell/HeadlessProcessFixture.hpp"

namespace Velmora {
namespace {

using ProgressionWindowTest = Testing::HeadlessProcessTest;

// The last "items JSON" line of a run's output, empty for none.
std::string LastItems(const std::string& out)
{
    const std::size_t at = out.rfind("items {");
    return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
}

// The ids in `before` that `after` no longer holds.
std::vector<int> Gone(const std::vector<int>& before, const std::vector<int>& after)
{
    std::vector<int> gone;
    for (int id : before)
        if (std::find(after.begin(), after.end(), id) == after.end())
            gone.push_back(id);
    return gone;
}

// The ids in `after` that `before` did not hold.
std::vector<int> Added(const std::vector<int>& before, const std::vector<int>& after)
{
    return Gone(after, before);
}

// The taps that earn what is claimed (the tap command: a thousand taps by the world's path would
// outlast the test's time), then the half second a tap locks the bars for.
std::string Taps(int count)
{
    return "tap " + std::to_string(count) + "\nframes 40\n";
}

// The reward a claim presents, tapped away as a player does.
const std::string DISMISS = "click Shell/Reward/Dim\nframes 30\n";

#ifdef VELMORA_HEADLESS_GAME_PATH
class ProgressionAgainstHeadlessTest : public ProgressionWindowTest {
protected:
    // The headless game on the same start, fed `script`; its output.
    std::string Headless(const std::vector<std::string>& options, const std::string& script)
    {
        const std::string in = Write("headless_in", script);
        const std::string out = (Dir / "headless_out").string();
        std::string command = Quote(VELMORA_HEADLESS_GAME_PATH) + " --data-dir " + Quote((Dir / "headless").string());
        for (const std::string& option : options)
            command += " " + Quote(option);
        command += " --script - < " + Quote(in) + " > " + Quote(out) + " 2> " + Quote((Dir / "headless_err").string());
        EXPECT_EQ(std::system(command.c_str()), 0) << Read(Dir / "headless_err");
        return Read(out);
    }
    static std::vector<GameState> StatesOf(const std::string& out)
    {
        Testing::RunResult run;
        run.Out = out;
        return run.States();
    }
};

TEST_F(ProgressionAgainstHeadlessTest, TheCalendarADailyTaskAndAMilestoneClaimedInTheWindowAgreeWithTheHeadlessGame)
{
    const std::string save = std::string(VELMORA_TEST_DATA_DIR) + "/saves/mid_game.json";
    const std::vector<std::string> options = {"--clock", "1800000000", "--save", save};
    const std::string tasks = "Shell/Popups/DailyTasks/Window/Content/";
    std::vector<std::string> args = {"--offscreen", "--data-dir", DataDir(), "--script", "-"};
    args.insert(args.end(), options.begin(), options.end());
    Testing::RunResult window = Run(args,
        "frames 30\nadvance 2\nframes 20\nclick Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 30\nstate\n"
        // The calendar the start opened: today's day claimed, which closes it.
        "click Shell/Popups/DailyCalendar/Window/Claim\nframes 40\nstate\n"
            + DISMISS
            // The tapping task finished by tapping, then claimed from the top of the list; the next
            // task skipped for gems; the first chest, now reached, opened.
            + Taps(600) + "click Canvas/Menu/Buttons/More\nframes 30\nclick Canvas/Menu/More/DailyTasks\nframes 40\n"
            + "state\nclick " + tasks + "Tasks/List/Content/Cell[0]/Claim\nframes 20\nstate\n" + DISMISS + "click "
            + tasks + "Tasks/List/Content/Cell[0]/Skip\nframes 20\nstate\n" + DISMISS + "click " + tasks
            + "Top/Chests/Milestone[0]\nframes 40\n" + DISMISS + "state\nitems\nquit\n");
    ASSERT_EQ(window.Status, 0) << window.Err;
    EXPECT_EQ(window.Err.find("\nerror: "), std::string::npos) << window.Err;
    const std::vector<GameState> states = window.States();
    ASSERT_EQ(states.size(), 6u) << window.Out;
    EXPECT_NE(std::find(states[0].Popups.begin(), states[0].Popups.end(), "DailyCalendar"), states[0].Popups.end())
        << "the start opened the calendar";
    EXPECT_TRUE(states[0].Calendar.Claimable);
    EXPECT_FALSE(states[1].Calendar.Claimable) << "today's day claimed";
    EXPECT_TRUE(states[1].Popups.empty()) << "the claim closed the calendar";
    const std::vector<int> claimed = Added(states[2].Daily.ClaimedTasks, states[3].Daily.ClaimedTasks);
    const std::vector<int> skipped = Added(states[3].Daily.ClaimedTasks, states[4].Daily.ClaimedTasks);
    ASSERT_EQ(claimed.size(), 1u) << "the finished task claimed";
    ASSERT_EQ(skipped.size(), 1u) << "the next one skipped";
    EXPECT_NE(std::find(states[2].Daily.ClaimableTasks.begin(), states[2].Daily.ClaimableTasks.end(), claimed[0]),
        states[2].Daily.ClaimableTasks.end())
        << "the tapping finished it";
    EXPECT_LT(states[4].Gems, states[3].Gems) << "the skip cost gems";
    EXPECT_EQ(states[5].Daily.ClaimedMilestones, std::vector<int>{1});
    EXPECT_GT(states[5].Gems, states[4].Gems) << "the chest's gems";

    const std::string headless = Headless(options,
        "advance 3\nclaim-calendar\ntap 600\nclaim-task " + std::to_string(claimed[0]) + "\nskip-task "
            + std::to_string(skipped[0]) + "\nclaim-milestone 1\nadvance 1\nstate\nitems\nquit\n");
    const std::vector<GameState> after = StatesOf(headless);
    ASSERT_EQ(after.size(), 1u) << headless;
    EXPECT_EQ(after[0].Gems, states[5].Gems);
    EXPECT_EQ(after[0].Calendar.Day, states[5].Calendar.Day);
    EXPECT_EQ(after[0].Calendar.Claimable, states[5].Calendar.Claimable);
    EXPECT_EQ(after[0].Daily.Points, states[5].Daily.Points);
    EXPECT_EQ(after[0].Daily.ClaimedTasks, states[5].Daily.ClaimedTasks);
    EXPECT_EQ(after[0].Daily.ClaimedMilestones, states[5].Daily.ClaimedMilestones);
    EXPECT_EQ(LastItems(headless), LastItems(window.Out));
}

TEST_F(ProgressionAgainstHeadlessTest, QuestsAndAnAchievementClaimedInTheWindowAgreeWithTheHeadlessGame)
{
    // A fresh install (the stored saves predate the quests): 1000 taps finish quests 1 and 2 and the
    // first level of the tapping achievement.
    const std::vector<std::string> options = {"--clock", "1800000000"};
    const std::string quests = "Shell/Popups/Quests/Window/";
    std::vector<std::string> args = {"--offscreen", "--data-dir", DataDir(), "--script", "-"};
    args.insert(args.end(), options.begin(), options.end());
    Testing::RunResult window = Run(args,
        "frames 30\nadvance 2\nframes 20\n" + Taps(1000) + "state\nclick Canvas/Menu/Buttons/Quests\nframes 40\n"
            + "click " + quests + "Content/Area/List/Content/Cell[0]/Claim\nframes 40\n" + DISMISS + "state\nclick "
            + quests + "ClaimAll\nframes 40\n" + DISMISS + "state\nclick " + quests
            + "Close\nframes 40\npopup Achievements\nframes 40\n"
            + "click Shell/Popups/Achievements/Window/Content/List/Content/Cell[0]/Claim\nframes 40\n" + DISMISS
            + "state\nitems\nquit\n");
    ASSERT_EQ(window.Status, 0) << window.Err;
    EXPECT_EQ(window.Err.find("\nerror: "), std::string::npos) << window.Err;
    const std::vector<GameState> states = window.States();
    ASSERT_EQ(states.size(), 4u) << window.Out;
    const std::vector<int> one = Gone(states[0].ClaimableQuests, states[1].ClaimableQuests);
    ASSERT_EQ(one.size(), 1u) << "one quest claimed from its cell";
    EXPECT_GE(states[1].ClaimableQuests.size(), 1u) << "one left for claim all";
    EXPECT_GT(states[1].Gems, states[0].Gems);
    EXPECT_TRUE(Gone(states[1].ClaimableQuests, states[2].ClaimableQuests).size() >= 1u) << "claim all claimed";
    const std::vector<int> achievement = Gone(states[2].ClaimableAchievements, states[3].ClaimableAchievements);
    ASSERT_EQ(achievement.size(), 1u) << "the achievement claimed";
    EXPECT_GT(states[3].Gems, states[2].Gems);

    const std::string headless = Headless(options,
        "advance 3\ntap 1000\nclaim-quest " + std::to_string(one[0]) + "\nclaim-all-quests\nclaim-achievement "
            + std::to_string(achievement[0]) + "\nadvance 1\nstate\nitems\nquit\n");
    const std::vector<GameState> after = StatesOf(headless);
    ASSERT_EQ(after.size(), 1u) << headless;
    EXPECT_EQ(after[0].Gems, states[3].Gems);
    EXPECT_EQ(after[0].ClaimableQuests, states[3].ClaimableQuests);
    EXPECT_EQ(after[0].ClaimableAchievements, states[3].ClaimableAchievements);
    EXPECT_EQ(LastItems(headless), LastItems(window.Out));
}
#endif

} // namespace
} // namespace Velmora
