// The start-up and reload sequence behind the loading panel, offline from an empty store.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "client/services/JsonLinesRecorder.hpp"
#include "client/services/ServicesFixture.hpp"
#include "client/shell/LoadingPanelBehaviour.hpp"
#include "client/ui/main/Popups.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Timer.hpp"
#include "logic/economy/Age.hpp"
#include "logic/economy/Ages.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/items/Reward.hpp"
#include "logic/progression/DailyLoginCalendar.hpp"
#include "logic/shops/SpecialOffersManager.hpp"
#include "support/LogCapture.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::GameManager;

// The first start's steps: one "SpawnPopup" for each popup of the table that is built.
const std::vector<std::string> FIRST_START = [] {
    // The list ends up as 7 steps, then the popups, then 16 more. The expected order and the
    // progress fractions are both worked out from it, so a new step has to be added here at its
    // exact place.
    std::vector<std::string> steps = {"LoadLanguage", "TryLogInToGameService", "UpdateIaoffs", "UpdateItems",
        "UpdateShop", "LoadSave", "LoadSoulOfTheGodRendererBehaviour"};
    // Rows without a Build function add no step, so the length follows the popup table and no test
    // has to name a popup count.
    for (const PopupKind& row : PopupKinds())
        if (row.Build)
            steps.push_back("SpawnPopup");
    for (const char* step : {"LoadWorldScene", "TryLogInToBackend", "UpdatePlayerFromCloudIfAvailable",
             "ReportAchievements", "UpdateConfigFromCloud", "UpdateRemoteShopFromCloud", "UpdateDailyCalendar",
             "UpdateModels", "TryDisplayPassiveIncomeInformation", "SetupUserSpecifics", "SetupTutorial",
             "ReportAllScores", "UpdateAvatar", "UpdateFrame", "RefreshEvents", "CheckIfGdprIsAccepted"})
        steps.push_back(step);
    return steps;
}();

// Drives the loading panel frame by frame and reads back what it logged: the steps, the progress
// values and the number of finished loads. InitializeLoading starts a load, and RunLoads then
// supplies the frames it needs.
class StartUpTest : public Testing::ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        // The shell has to stand before InitializeLoading, since Panel() dereferences the panel's
        // instance. Tests that call Restart() build it again for the same reason.
        ShellScreen::BuildForStartUp();
    }
    void TearDown() override
    {
        // Both registrations are static and would outlast the shell, so they are cleared before
        // the base fixture takes the game down.
        QuorlinLogic::AlertManager::Register(nullptr);
        QuorlinLogic::InputBlocker::Register(nullptr);
        ServicesTest::TearDown();
    }

    LoadingPanelBehaviour& Panel() { return *LoadingPanelBehaviour::Instance(); }

    // Frames until the panel finished that many loads (bounded).
    bool RunLoads(int loads)
    {
        // LoadsFinished counts up over the panel's life, so a test asks for 1 after the start and
        // 2 after a reload. The bound of 5000 frames of 0.05 s is 250 s of game time, after which
        // a stuck load fails the test instead of hanging it.
        for (int frame = 0; frame < 5000; ++frame) {
            if (Panel().LoadsFinished() >= loads)
                return true;
            Settle(1, 0.05);
        }
        return false;
    }

    // Counts recorded analytics lines that hold the event's name. The quotes around it keep a
    // longer name with the same beginning from matching, and a line counts once however often the
    // name occurs in it.
    int Sent(const std::string& event) const
    {
        int count = 0;
        for (const std::string& line : Lines(GameMaster::Recorder::AnalyticsEngine))
            count += line.find("\"" + event + "\"") != std::string::npos ? 1 : 0;
        return count;
    }
};

TEST_F(StartUpTest, AFirstStartOfflineRunsEveryStepInOrderWithExactProgress)
{
    ::Testing::LogCapture log;
    std::vector<std::string> order;
    // The three handlers write into the local list by reference and use the fixture as their key,
    // so they have to be removed under that key before the test returns.
    GameManager::EventManager().OnGameStarted.Add(this, [&] { order.push_back("OnGameStarted"); });
    LoadingPanelBehaviour::OnLoadFinished().Add(this, [&] { order.push_back("OnLoadFinished"); });
    // The suffix is added only if the finished event has been recorded exactly once by now, which
    // lets the one list of strings also check that analytics come before OnReload.
    GameManager::EventManager().OnReload.Add(this, [&] {
        order.push_back(std::string("OnReload") + (Sent("ApplicationLoadingFinished") == 1 ? " after finished" : ""));
    });
    EXPECT_FALSE(GameManager::IsPlaying());
    Game->InitializeLoading();
    ASSERT_TRUE(RunLoads(1));

    EXPECT_EQ(Panel().StepLog(), FIRST_START);
    const std::vector<float>& progress = Panel().ProgressLog();
    // One value more than there are steps: the log starts at 0 and gains an entry per step, up to
    // n/n = 1. The expected value is made by the same float division, so exact comparison holds.
    ASSERT_EQ(progress.size(), FIRST_START.size() + 1);
    for (std::size_t k = 0; k < progress.size(); ++k)
        EXPECT_EQ(progress[k], static_cast<float>(k) / static_cast<float>(FIRST_START.size())) << k;

    EXPECT_TRUE(GameManager::IsPlaying());
    EXPECT_EQ(order, (std::vector<std::string>{"OnGameStarted", "OnLoadFinished", "OnReload after finished"}));
    EXPECT_EQ(Sent("ApplicationLoadingStarted"), 1);
    for (const char* line : {"Player is logged in is checked if is able: True is logged in: False",
             "Can't get player save from cloud, backend is not logged in",
             "Can't get config from cloud, backend is not logged in",
             "Can't get remote shop from cloud, backend is not logged in"})
        EXPECT_TRUE(log.Has(Platform::LogLevel::Info, line)) << line;
    EXPECT_TRUE(GameMaster::PopupManager()->IsRegistered(PopAbleType::ConfirmPopup));
    EXPECT_TRUE(GameMaster::PopupManager()->IsRegistered(PopAbleType::PrivacyPolicyPopup));
    EXPECT_FALSE(GameMaster::PopupManager()->IsAnythingOpened()) << "no consent is asked before the tutorial ends";

    // The panel fades out in 1 s and stays, hidden.
    Settle(25, 0.05);
    EXPECT_EQ(Panel()._canvasGroup->Alpha(), 0.0f);
    EXPECT_FALSE(Panel()._canvasGroup->BlocksRaycasts());
    GameManager::EventManager().OnGameStarted.Remove(this);
    LoadingPanelBehaviour::OnLoadFinished().Remove(this);
    GameManager::EventManager().OnReload.Remove(this);
}

TEST_F(StartUpTest, AReloadRunsTheReloadListOnceAndIgnoresASecondRequest)
{
    Game->InitializeLoading();
    ASSERT_TRUE(RunLoads(1));
    // The step log is not cleared between loads; this length marks where the reload's own steps
    // begin.
    const std::size_t first = Panel().StepLog().size();

    GameManager::Reload();
    EXPECT_FALSE(GameManager::IsPlaying()) << "the tick stands still during a reload";
    // Two frames put the next request 0.1 s into the reload, while it is still running.
    Settle(2, 0.05);
    ::Testing::LogCapture log;
    GameManager::Reload(); // mid-load: ignored
    ASSERT_TRUE(RunLoads(2));
    // Two more seconds after the second load, so that a request that had been queued instead of
    // dropped would have time to start and show up in the logs.
    Settle(40, 0.05);
    EXPECT_EQ(Panel().LoadsFinished(), 2);
    std::vector<std::string> reload(Panel().StepLog().begin() + static_cast<long>(first), Panel().StepLog().end());
    std::vector<std::string> expected;
    // The reload list is the first start's list without the renderer, the popups and the world
    // scene, in the same order. Deriving it keeps the two from drifting apart.
    for (const std::string& step : FIRST_START)
        if (step != "LoadSoulOfTheGodRendererBehaviour" && step != "SpawnPopup" && step != "LoadWorldScene")
            expected.push_back(step);
    EXPECT_EQ(reload, expected) << "no respawn";
    // 7 + 16 steps less the renderer and the world scene leave 21. The popups are gone from the
    // count, so a change to the popup table does not alter it.
    EXPECT_EQ(expected.size(), 21u);
    EXPECT_EQ(Panel().ProgressLog().back(), 1.0f);
    EXPECT_TRUE(GameManager::IsPlaying());
    EXPECT_EQ(Sent("ApplicationLoadingStarted"), 1) << "only at the first start";
    EXPECT_EQ(Sent("ApplicationLoadingFinished"), 2);
}

TEST_F(StartUpTest, NothingIsSavedBeforeTheSaveIsLoaded)
{
    // Pausing and quitting both lead to a save. Before any load there is only a default state in
    // memory, and writing that would replace the player's stored progress.
    Game->OnApplicationPause(true);
    Game->OnApplicationQuit();
    EXPECT_EQ(StoredSave(), "");
    Game->InitializeLoading();
    // One frame gets as far as the language step, while LoadSave is the sixth in the list, so this
    // quit falls between the start of loading and the loaded save.
    Settle(1, 0.05);
    Game->OnApplicationQuit();
    EXPECT_EQ(StoredSave(), "") << "the language step ran; the save is not loaded yet";
    ASSERT_TRUE(RunLoads(1));
    Game->OnApplicationQuit();
    EXPECT_NE(StoredSave(), "");
}

TEST_F(StartUpTest, AnAgeMarkedShownBeforeItsClaimIsClaimedOnceAtTheNextStart)
{
    Game->InitializeLoading();
    ASSERT_TRUE(RunLoads(1));
    auto& ages = GameManager::Ages();
    ages.SetAge(QuorlinLogic::AgeType::Proterozoik);
    std::shared_ptr<QuorlinLogic::Age> age = ages.GetCurrent();
    // The test needs an age with a reward not yet claimed; without one the gem comparison further
    // down would prove nothing.
    ASSERT_TRUE(age && age->Reward && !age->Reward->IsClaimed);
    ages.SaveCurrentAgeAsShown(); // the presentation marks it; the game stops before the claim
    ASSERT_TRUE(GameManager::SaveGame(true));
    // Taken after the save, so it is the amount the next start begins with, before the pending
    // claim adds to it.
    const double gems = GameManager::Pocket().Premium().Amount();

    // Stands for closing and opening the game: what carries over is what SaveGame wrote before it.
    // RunLoads(1) is right each time because the rebuilt panel counts from zero.
    auto restart = [this] {
        Restart();
        ShellScreen::BuildForStartUp();
        Game->InitializeLoading();
        return RunLoads(1);
    };
    ASSERT_TRUE(restart());
    const double claimed = GameManager::Pocket().Premium().Amount();
    EXPECT_GT(claimed, gems) << "the pending reward was claimed at the start";
    EXPECT_TRUE(GameManager::Ages().GetCurrent()->Reward->IsClaimed);
    // The claim must be in the stored save as well; otherwise the second restart would find the
    // reward pending again and the check for a single claim would fail.
    ASSERT_TRUE(GameManager::SaveGame(true));
    ASSERT_TRUE(restart());
    EXPECT_EQ(GameManager::Pocket().Premium().Amount(), claimed) << "one claim only";
}

TEST_F(StartUpTest, WithNoOfflineIncomeDueTheStartLetsARunningSpecialOfferShowAgain)
{
    Game->InitializeLoading();
    ASSERT_TRUE(RunLoads(1));
    // An offer shown a minute ago and not bought; the game stops and starts again at once.
    QuorlinLogic::Player* player = GameManager::Player();
    // These three fields together describe an offer still running: shown 60 s ago, with id 1, not
    // bought. The check below confirms that time is left on it before it is saved.
    player->LastSpecialOfferDisplay = QuorlinLogic::Timer::Timestamp() - 60;
    player->LastSpecialOfferId = 1;
    player->SpecialOfferIsBought = false;
    ASSERT_GT(GameManager::SpecialOffersManager().GetSecondsLeftTillEndOfOffer(), 0);
    ASSERT_TRUE(GameManager::SaveGame(true));

    Restart();
    ShellScreen::BuildForStartUp();
    std::vector<int> shown;
    // Added after Restart and before InitializeLoading, because the event is raised during the
    // load itself. A handler added later would miss it.
    GameManager::EventManager().OnDisplaySpecialOffer.Add(this, [&](int id) { shown.push_back(id); });
    Game->InitializeLoading();
    ASSERT_TRUE(RunLoads(1));
    // Comparing the whole list checks both the id and that the offer was raised once and not
    // twice.
    EXPECT_EQ(shown, std::vector<int>{1});
    EXPECT_FALSE(GameMaster::PopupManager()->IsOpened(PopAbleType::PassiveIncomePopup));
    GameManager::EventManager().OnDisplaySpecialOffer.Remove(this);
}

TEST_F(StartUpTest, TheLoginCalendarOpensAtTheStartOnlyWhileTodaysDayCanBeClaimed)
{
    Game->InitializeLoading();
    ASSERT_TRUE(RunLoads(1));
    EXPECT_FALSE(GameMaster::PopupManager()->IsOpened(PopAbleType::DailyCalendar)) << "not before the tutorial ends";
    // The flag is saved and picked up by the next start; in the running game the start-up step
    // that opens the calendar has already passed.
    GameManager::Player()->IsTutorialFinished = true;
    ASSERT_TRUE(GameManager::SaveGame(true));
    auto restart = [this] {
        Restart();
        ShellScreen::BuildForStartUp();
        Game->InitializeLoading();
        return RunLoads(1);
    };
    ASSERT_TRUE(restart());
    ASSERT_TRUE(GameMaster::PopupManager()->IsOpened(PopAbleType::DailyCalendar));
    // Claiming and saving today's day is the only change between the two restarts, so it alone
    // accounts for the calendar staying closed the second time.
    ASSERT_TRUE(GameManager::DailyLoginCalendar().ClaimCurrentDay());
    ASSERT_TRUE(GameManager::SaveGame(true));
    ASSERT_TRUE(restart());
    EXPECT_FALSE(GameMaster::PopupManager()->IsOpened(PopAbleType::DailyCalendar)) << "today's day is claimed";
}

// The waits of the sequence: an answer just before, at and after the limit, with time standing
// still for the game; time-outs only strictly past the limit.
class WaitHost : public Platform::Component { };

TEST_F(StartUpTest, TheWaitsTimeOutOnlyPastTheirLimitInUnscaledTime)
{
    // Answers land on a grid of 0.25 s frames around a limit of 1 s. The cases with a scale of 0
    // separate unscaled from game time: without an answer the wait must still run out.
    struct Case {
        double AnswerAt; // seconds after the start; negative: never
        double TimeScale;
        bool TimedOut;
    };
    const double limit = 1.0;
    const Case cases[] = {
        {0.75, 1.0, false},
        {1.0, 1.0, false},
        {1.25, 1.0, true},
        {-1, 1.0, true},
        {-1, 0.0, true},
        {0.5, 0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.AnswerAt) + " scale " + std::to_string(c.TimeScale));
        Host->SetTimeScale(c.TimeScale);
        auto* host = Host->CreateObject("Wait")->AddComponent<WaitHost>();
        auto answered = std::make_shared<bool>(false);
        auto timedOut = std::make_shared<bool>(false);
        Platform::TaskHandle wait = host->StartTask(LoadingPanelBehaviour::WaitForAnswer(answered, limit, 0, timedOut));
        double elapsed = 0;
        // The cap of 5 s ends the loop even for a wait that never finishes; the IsRunning check
        // after it then fails.
        while (wait.IsRunning() && elapsed < 5) {
            // The answer is set before the frame runs. For 1.0 it is there when the fifth frame
            // looks, so the wait ends as answered. For 1.25 that same fifth frame has already
            // passed the limit, and the answer comes too late.
            if (c.AnswerAt >= 0 && elapsed >= c.AnswerAt - 1e-9)
                *answered = true;
            Host->RunFrame(0.25);
            elapsed += 0.25;
        }
        EXPECT_FALSE(wait.IsRunning());
        EXPECT_EQ(*timedOut, c.TimedOut);
        host->GetSceneObject()->Destroy();
    }
    // The last case left the scale at 0, which would hold game time still for what follows.
    Host->SetTimeScale(1.0);
}

} // namespace
} // namespace Velmora
