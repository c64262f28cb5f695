// The headless game's command script: a small script against the packaged clean data.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "client/shell/ClientFixture.hpp"
#include "client/shell/GameState.hpp"
#include "client/shell/ScriptRunner.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "engine/core/JsonSerializer.hpp"
#include "engine/data/Inventory.hpp"
#include "engine/data/Timer.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/User.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Timer.hpp"
#include "logic/events/NewEvents.hpp"
#include "logic/items/Inventory.hpp"
#include "platform/frame/HeadlessRunner.hpp"

namespace {

using QuorlinLogic::GameManager;
using Velmora::Testing::ClientLoadTest;

// Feeds short text scripts to the command runner and checks three results: the returned number of
// failed commands, the text on Out and the messages on Err. A test loads a save, usually enables
// updates, and then calls Run, which plays the script against the fixture's game on its injected
// clock. Time passes through the script's own advance commands, so a test can place a state
// command exactly before or after something is due. LastState reads the final printed state back
// into a GameState for field checks, while searches in Out cover earlier states and the order of
// output.
class ScriptRunnerTest : public ClientLoadTest {
protected:
    std::ostringstream Out;
    std::ostringstream Err;

    // Each call builds a new runner on the same host and clock, so the game and the text in Out
    // and Err carry over between calls, while the returned count covers only the script just run.
    int Run(const std::string& script)
    {
        Platform::HeadlessRunner runner(*Host, 0.25);
        // The runner moves the fixture's clock, so time spent by the script is also the time the
        // game reads.
        runner.SetAdvancedClock(Clock);
        Velmora::ScriptRunner runnerOfCommands(runner, Out, Err);
        std::istringstream in(script);
        return runnerOfCommands.Run(in);
    }

    // Needs a state as the last printed line; Out must not be empty, because pop_back on an empty
    // string is undefined.
    Velmora::GameState LastState() const
    {
        std::string text = Out.str();
        // Removes the final newline so that rfind finds the one before the last line. With a
        // single line rfind gives npos, and npos + 1 wraps to 0, which takes the whole text.
        text.pop_back();
        Velmora::GameState state;
        // A failed parse marks the test as failed but still returns the state, so later checks may
        // report defaults as well.
        EXPECT_TRUE(Harrowby::JsonSerializer().TryDeserialize(text.substr(text.rfind('\n') + 1), state));
        return state;
    }
};

TEST_F(ScriptRunnerTest, TapsBuysAndTimeShowInTheState)
{
    ASSERT_TRUE(Game->LoadSave());
    QuorlinLogic::GameManager::EnableUpdate();
    EXPECT_EQ(Run("# earn the first object by hand\ntap 20\nbuy 1 single\nadvance 30\nstate\n"), 0) << Err.str();
    Velmora::GameState state = LastState();
    EXPECT_EQ(state.IncomeObjects[1], 1);
    // Twenty taps earn 20 and the object costs 15, which leaves 5; anything above that is income
    // from the 30 seconds.
    EXPECT_GT(state.Jules, 20 - 15) << "the object paid while time passed";
    EXPECT_GT(state.JulesPerSecond, 0);
}

TEST_F(ScriptRunnerTest, AResearchStartedByScriptFinishesAfterItsTime)
{
    ASSERT_TRUE(Game->LoadSave());
    QuorlinLogic::GameManager::EnableUpdate();
    // Research 1 of the packaged data needs five of object 1 and costs 100 Jules for 30 s.
    EXPECT_EQ(Run("tap 400\nbuy 1 ten\nresearch 1\nadvance 20\nstate\nadvance 15\nstate\n"), 0) << Err.str();
    // The second state comes at 20 + 15 = 35 s, past the 30 s the research takes.
    Velmora::GameState finished = LastState();
    EXPECT_EQ(finished.FinishedResearches, std::vector<int>{1});
    // Searches all the output, since the unfinished state is the earlier of the two printed.
    EXPECT_NE(Out.str().find(R"("FinishedResearches":[])"), std::string::npos) << "not finished after 20 s";
}

TEST_F(ScriptRunnerTest, BadCommandsAreReportedAndTheRunGoesOn)
{
    ASSERT_TRUE(Game->LoadSave());
    const char* script
        = "fly\nadvance -1\ntap zero\nbuy 1 sideways\nbuy 99 single\nbuy 1 single\nbigbang\nstate\nquit\nstate\n";
    // Seven commands fail: the unknown one, the negative advance, the tap that is no number, the
    // bad buy mode, object 99, the purchase without Jules and the big bang. The state and quit
    // commands succeed.
    EXPECT_EQ(Run(script), 7);
    EXPECT_NE(Err.str().find("error: fly: unknown command"), std::string::npos);
    EXPECT_NE(Err.str().find("there is no income object 99"), std::string::npos);
    EXPECT_NE(Err.str().find("not enough Jules"), std::string::npos);
    EXPECT_NE(Err.str().find("error: bigbang: a big bang needs at least 1 Watt"), std::string::npos);
    const std::string out = Out.str();
    // One newline means one state was printed; the failed commands wrote nothing to Out.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << "nothing runs after quit";
}

// The load registers the packaged events; "state" shows what the calendar schedules and the quests
// that can be claimed, and the event commands refuse what cannot be done.
TEST_F(ScriptRunnerTest, ThePackagedEventsLoadAndTheEventCommandsCheckTheirArguments)
{
    ASSERT_TRUE(Game->LoadSave());
    QuorlinLogic::NewEvents& events = GameManager::Backend().NewEvents();
    ASSERT_EQ(events.Events().size(), 9u) << "the packaged events configuration";
    // The calendar times are relative to the server time, which keeps the expected seconds exact.
    const double now = QuorlinLogic::Timer::ServerTimestamp();
    auto calendar = std::make_shared<QuorlinLogic::CalendarModel>();
    // Event 2 began 10 s ago and is active; event 4 starts in 60 s, so it is listed but not
    // active.
    calendar->push_back(
        std::make_shared<QuorlinLogic::CalendarEventModel>(QuorlinLogic::CalendarEventModel{2, now - 10, now + 100.5}));
    calendar->push_back(
        std::make_shared<QuorlinLogic::CalendarEventModel>(QuorlinLogic::CalendarEventModel{4, now + 60, now + 120}));
    events.NewEventsCalendar.Refresh(calendar);
    auto progress = std::make_shared<QuorlinLogic::EventsProgressModel>();
    // Progress of 1000 is enough to make quest 201 claimable, while 202 stays locked.
    ASSERT_TRUE(GameManager::Serializer()->TryDeserialize(
        R"({"Progress":{"2":{"EventId":2,"QuestsProgress":{"XpToGainWithinEvent":1000}}}})", *progress));
    events.EventsProgress.Refresh(progress);

    // Six of the seven commands fail: locked quest 202, missing quest 999, missing event 77, the
    // absent quest argument, event 2 with nothing to collect, and the id x. The state runs first,
    // yet LastState can still read it because errors go to Err.
    EXPECT_EQ(Run("state\nevent-quest-claim 2 202\nevent-quest-claim 2 999\nevent-quest-claim 77 201\n"
                  "event-quest-claim 2\nevent-collect 2\nevent-collect x\n"),
        6);
    Velmora::GameState state = LastState();
    ASSERT_EQ(state.Events.size(), 2u);
    EXPECT_EQ(state.Events[0].Id, 2);
    EXPECT_TRUE(state.Events[0].Active);
    // The 100.5 s left are reported as 101, not cut down to 100.
    EXPECT_EQ(state.Events[0].SecondsToEnd, 101);
    EXPECT_FALSE(state.Events[1].Active);
    EXPECT_EQ(state.Events[1].SecondsToStart, 60);
    ASSERT_EQ(state.ClaimableEventQuests.size(), 1u);
    EXPECT_EQ(state.ClaimableEventQuests[0].Event, 2);
    EXPECT_EQ(state.ClaimableEventQuests[0].Quest, 201);
    EXPECT_NE(Out.str().find(R"("eventQuests":[{"event":2,"quest":201}])"), std::string::npos) << Out.str();
    for (const char* error : {"quest 202 is locked", "event 2 has no quest 999", "there is no event 77",
             "usage: event-quest-claim EVENT QUEST", "event 2 has nothing to collect in the world",
             "usage: event-collect EVENT"})
        EXPECT_NE(Err.str().find(error), std::string::npos) << error << " in " << Err.str();

    // The backend is reached through a static call, so the calendar and progress made here are
    // replaced before the test ends.
    events.NewEventsCalendar.Refresh(std::make_shared<QuorlinLogic::CalendarModel>());
    events.EventsProgress.Refresh(nullptr);
}

TEST_F(ScriptRunnerTest, TheProgressionCommandsClaimWhatThePackagedDataOffersAndNothingElse)
{
    ASSERT_TRUE(Game->LoadSave());
    QuorlinLogic::GameManager::EnableUpdate();
    GameManager::Player()->IsTutorialFinished = true; // the calendar opens after the tutorial
    // 600 taps: daily task 1 (500 taps, 20 points), quest 1 (100 taps) and achievement 11 (500).
    EXPECT_EQ(Run("tap 600\nstate\nskip-task 2\nclaim-task 1\nclaim-task 1\nclaim-task 2\nclaim-milestone 1\n"
                  "claim-milestone 9\nclaim-calendar\nclaim-calendar\nclaim-quest 1\nclaim-quest 2\n"
                  "claim-achievement 11\nclaim-achievement 12\nclaim-all-quests\nclaim-task x\nstate\n"),
        10)
        << Err.str();
    // This is the first state, before any claim: 600 taps are counted, task 1 can be claimed and
    // no points are given yet. The skip of task 2 follows at once, before the claims that pay
    // gems.
    EXPECT_NE(Out.str().find(R"("daily":{"progress":{"5":600.0},"points":0,"claimedTasks":[],"claimableTasks":[1])"),
        std::string::npos)
        << Out.str();
    Velmora::GameState state = LastState();
    // Task 1 was claimed twice in the script but is listed once; the repeat counts among the ten
    // failures.
    EXPECT_EQ(state.Daily.ClaimedTasks, std::vector<int>{1});
    // One claim gives 20 points, which is still too few for milestone 1.
    EXPECT_EQ(state.Daily.Points, 20);
    EXPECT_TRUE(state.Daily.ClaimableMilestones.empty());
    // The successful claim moves the calendar to day 2, which cannot be claimed yet, so the second
    // claim-calendar fails.
    EXPECT_EQ(state.Calendar.Day, 2);
    EXPECT_FALSE(state.Calendar.Claimable);
    EXPECT_TRUE(state.ClaimableQuests.empty());
    EXPECT_TRUE(state.ClaimableAchievements.empty());
    EXPECT_EQ(state.Gems, 5 + 2 + 5) << "the calendar's day 1, quest 1 and achievement 11";
    for (const char* error :
        {"not enough gems to skip daily task 2", "daily task 1 is claimed already", "daily task 2 is not finished",
            "daily milestone 1 is not reached", "there is no daily milestone 9", "cannot be claimed",
            "quest 2 is not listed", "achievement 12 is not reached", "nothing was claimed", "usage: claim-task ID"})
        EXPECT_NE(Err.str().find(error), std::string::npos) << error << " in " << Err.str();
}

// One device clock and one server offset for both layers: on the host's injected clock the engine
// clock (the user's server inventory) and the logic clock (the player's inventory) agree on the
// server time and on when a timed item expires.
TEST_F(ScriptRunnerTest, TheEngineClockAndTheLogicClockAgreeThroughAScriptRun)
{
    constexpr int BOOSTER = 60; // a timed item of the packaged item configuration
    ASSERT_TRUE(Game->LoadSave());
    QuorlinLogic::GameManager::EnableUpdate();
    // The server inventory belongs to the logged-in user, so a user has to be set before it can be
    // fetched.
    GameManager::Backend().SetLoggedInUser(
        std::make_shared<QuorlinLogic::User>(std::make_shared<QuorlinLogic::UserModel>()));
    QuorlinLogic::Timer::UpdateServerTimestamp(Velmora::Testing::START + 500); // as a server response does

    Harrowby::Inventory* server = GameManager::Backend().LoggedInUser()->Inventory();
    ASSERT_NE(server, nullptr);
    QuorlinLogic::Inventory& player = GameManager::Player()->GetInventory();
    // Both inventories get the same item, amount and 1800 s, so a difference later can only come
    // from their clocks.
    ASSERT_TRUE(server->AddItem(BOOSTER, 1, 1800));
    player.AddItem(BOOSTER, 1, 1800);

    EXPECT_EQ(Run("advance 100\n"), 0) << Err.str();
    EXPECT_DOUBLE_EQ(Harrowby::Timer::ServerTimestamp(), QuorlinLogic::Timer::ServerTimestamp());
    // The offset of 500 s must survive the advance: the server time moves with the clock and stays
    // 500 ahead of it.
    EXPECT_DOUBLE_EQ(Harrowby::Timer::ServerTimestamp(), Clock->Now() + 500);
    // 1800 - 100 = 1700 s are left on both sides.
    EXPECT_EQ(server->SecondsLeft(BOOSTER), 1700);
    EXPECT_EQ(player.SecondsLeft(BOOSTER), 1700);

    // Together the two runs make exactly 1800 s, so an item counts as expired at its end time, not
    // only after it.
    EXPECT_EQ(Run("advance 1700\n"), 0) << Err.str();
    server->Refresh(); // the server inventory is not in the per-frame registry
    EXPECT_EQ(server->GetAmount(BOOSTER), 0);
    EXPECT_EQ(player.GetAmount(BOOSTER), 0);
    // The backend would otherwise keep this user after the test.
    GameManager::Backend().SetLoggedInUser(nullptr);
}

} // namespace

TEST_F(ScriptRunnerTest, AVideoCommandPrintsItsOutcomeWhenTheVideoEnds)
{
    ASSERT_TRUE(Game->LoadSave());
    QuorlinLogic::GameManager::EnableUpdate();
    // The local video service rewards after 15 s by default; the pool fills in the first frames.
    EXPECT_EQ(Run("video research\nadvance 2\nvideo free_xp_pot\nadvance 10\nstate\nadvance 10\n"), 0) << Err.str();
    const std::string out = Out.str();
    // The first request comes before any frame has filled the pool. It prints false but does not
    // count as a failed command, since the run returned 0.
    EXPECT_NE(out.find("video research false"), std::string::npos) << "nothing was loaded yet";
    // The first brace marks the printed state. The second video starts at 2 s and lasts 15 s, so
    // the state at 12 s must come before its reward at about 17 s.
    const auto state = out.find("{");
    const auto rewarded = out.find("video free_xp_pot true");
    ASSERT_NE(rewarded, std::string::npos) << out;
    EXPECT_GT(rewarded, state) << "the reward comes when the video ends, not before";
    // The earlier script does not add to this count; the missing placement is the one failure.
    EXPECT_EQ(Run("video\n"), 1);
    EXPECT_NE(Err.str().find("usage: video PLACEMENT"), std::string::npos);
}

TEST_F(ScriptRunnerTest, TheBackCommandAsksToQuitThenClosesThePopupsAndTheStateListsThem)
{
    ASSERT_TRUE(Game->LoadSave());
    QuorlinLogic::GameManager::EnableUpdate();
    Velmora::ShellScreen::Build();
    // Each back is followed by a second of frames, so the popup has opened or closed by the time
    // the state lists it.
    EXPECT_EQ(Run("back\nadvance 1\nstate\nback\nadvance 1\nstate\n"), 0) << Err.str();
    const std::string out = Out.str();
    EXPECT_NE(out.find("back quit-asked"), std::string::npos) << out;
    EXPECT_NE(out.find(R"("popups":["ConfirmPopup"])"), std::string::npos) << out;
    EXPECT_NE(out.find("back closed-popups"), std::string::npos) << out;
    // The second back closed the popup, so the final list must be empty.
    EXPECT_EQ(LastState().Popups, std::vector<std::string>{});
    // The registrations are static and this fixture has no TearDown of its own, so the test clears
    // them.
    QuorlinLogic::AlertManager::Register(nullptr);
    QuorlinLogic::InputBlocker::Register(nullptr);
}

TEST_F(ScriptRunnerTest, TheSceneCommandSwitchesToHeavenAndTheBackKeyReturns)
{
    ASSERT_TRUE(Game->LoadSave());
    QuorlinLogic::GameManager::EnableUpdate();
    Velmora::ShellScreen::Build();
    // The first state runs straight after the request, with no time between, while the 3 s
    // advances let each switch finish. Only the unknown scene name fails, hence 1.
    EXPECT_EQ(Run("scene heaven\nstate\nadvance 3\nback\nadvance 3\nstate\nscene sideways\n"), 1) << Err.str();
    const std::string out = Out.str();
    EXPECT_NE(out.find(R"("scene":"heaven")"), std::string::npos) << "Heaven counts from the request";
    EXPECT_NE(out.find("scene heaven\n"), std::string::npos) << out;
    EXPECT_NE(out.find("back main-scene"), std::string::npos) << out;
    // The last state comes after back and its 3 s, and the bad scene command that follows must not
    // print to Out, or LastState would read the wrong line.
    EXPECT_EQ(LastState().Scene, "main");
    EXPECT_NE(Err.str().find("usage: scene main|heaven"), std::string::npos);
    QuorlinLogic::AlertManager::Register(nullptr);
    QuorlinLogic::InputBlocker::Register(nullptr);
}
