// Local notifications: which kinds the schedule takes and when, the player's switches, and the
// root's pause, return and quit rules that call it.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "client/services/NotificationsManager.hpp"
#include "client/services/ServicesFixture.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/NetworkConfig.hpp"
#include "logic/backend/User.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/core/Timer.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/IncomeObject.hpp"
#include "logic/economy/IncomeObjects.hpp"
#include "logic/economy/PassiveIncomeInformation.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/economy/Research.hpp"
#include "logic/economy/Researches.hpp"
#include "logic/events/HellMine.hpp"
#include "logic/events/HellMineConfigModel.hpp"
#include "logic/shops/VIPConfig.hpp"
#include "support/LogCapture.hpp"

namespace {

using QuorlinLogic::GameManager;
using Velmora::GameMaster;
using Velmora::NotificationsManager;
using Velmora::Testing::ServicesTest;
using Kind = NotificationsManager::NotificationType;

// After SetUp the root is running but no save is loaded. Each test loads it when it needs to,
// which lets two of them look at the state before that.
class NotificationsTest : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        Settle();
    }

    void TearDown() override
    {
        // The logged-in user and the exit flag are global and outlive the fixture, so they are put
        // back before the base class tears down.
        GameManager::Backend().SetLoggedInUser(nullptr);
        GameMaster::DontSaveOnAppExit = false;
        ServicesTest::TearDown();
    }

    // Two steps that the tests of pause and start-up take apart: loading the save, and switching
    // on the update tick. The ASSERT ends this helper only, so a failed load leaves the tick off
    // and the test running.
    void Load()
    {
        ASSERT_TRUE(Game->LoadSave());
        GameManager::EnableUpdate();
    }

    // Kind number to seconds of what is scheduled now.
    static std::map<int, std::int64_t> Scheduled()
    {
        std::map<int, std::int64_t> seconds;
        for (const auto& [kind, notification] : GameMaster::LocalNotifications()->ScheduledNotifications())
            seconds[kind] = notification.Seconds;
        return seconds;
    }

    // The validity is stored as a point in server time, so a negative argument gives a logged-in
    // user whose VIP is over. The user has no other data.
    static void LogIn(double vipSecondsLeft)
    {
        auto model = std::make_shared<QuorlinLogic::UserModel>();
        model->VipValidity = QuorlinLogic::Timer::ServerTimestamp() + vipSecondsLeft;
        GameManager::Backend().SetLoggedInUser(std::make_shared<QuorlinLogic::User>(model));
    }
};

TEST_F(NotificationsTest, ThePlainPlayerGetsStorageReminderAndDailyTasks)
{
    Load();
    GameMaster::NotificationsManager()->SheduleAll();
    const auto daily = QuorlinLogic::Timer::DailyResetSecondsLeft(false);
    const auto storage = static_cast<std::int64_t>(QuorlinLogic::PassiveIncomeInformation::MaxSecondsOfPassiveIncome());
    // A kind with no whole second left is skipped, so a zero here would make the expected entry
    // for storage wrong.
    ASSERT_GT(storage, 0);
    // The whole map is compared, so no other kind may be scheduled for a player who is not logged
    // in. 172800 seconds are two days.
    EXPECT_EQ(Scheduled(), (std::map<int, std::int64_t>{{3, storage}, {4, 172800}, {6, daily}}));
    const auto& stored = GameMaster::LocalNotifications()->ScheduledNotifications().at(4);
    EXPECT_EQ(stored.Title, "Your universe misses you") << "localised texts";
    EXPECT_EQ(stored.FireAt, QuorlinLogic::Timer::CleanTimestamp() + 172800);
    ExpectParses(Lines(GameMaster::Recorder::Notifications));
}

// Each row starts a new root, sets up the conditions of some kinds and checks those that must and
// must not appear.
TEST_F(NotificationsTest, TheScheduleFollowsEachKindsRule)
{
    struct Case {
        const char* Name;
        // Carries three states in one number, so a VIP with exactly 0 seconds left cannot be
        // written as a row.
        double VipLeft; // 0: not logged in; below 0: logged in, VIP over
        std::optional<double> Discount; // the VIP configuration's discount time
        std::optional<double> Donate; // seconds to the next donation
        std::optional<double> Stamina; // seconds to full stamina
        bool BoosterWaits;
        std::set<int> Disabled;
        std::map<int, std::int64_t> Expected; // beside StorageLimit, RemindAboutGame and DailyTasks
        std::set<int> Absent;
    };
    // The VIP reminder comes by the discount time before the end: 5000 - 600 = 4400. With 500 left
    // the result would be negative, so only the end itself is scheduled. Fractions are cut off, so
    // 3600.9 gives 3600, and 0.9 gives 0, which is skipped. The booster's cool-down is six hours,
    // 21600 seconds.
    const std::vector<Case> cases = {
        {"VIP with less left than the discount time", 500, 600.0, {}, {}, false, {}, {{10, 500}}, {9}},
        {"VIP with more left", 5000, 600.0, {}, {}, false, {}, {{10, 5000}, {9, 4400}}, {}},
        {"VIP without a VIP configuration", 5000, std::nullopt, {}, {}, false, {}, {{10, 5000}}, {9}},
        {"guild donation and stamina while logged in", -1, {}, 3600.9, 30.7, false, {}, {{8, 3600}, {11, 30}}, {10}},
        {"kinds with no whole second left are skipped", -1, {}, 0.9, 0.0, false, {}, {}, {8, 11, 10}},
        {"the booster's cool-down", 0, {}, {}, {}, true, {}, {{7, 6 * 3600}}, {}},
        {"switched-off kinds are skipped", 5000, 600.0, {}, {}, true, {6, 10}, {{9, 4400}, {7, 6 * 3600}}, {6, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new root for each row, so nothing scheduled or switched off by the row before is left.
        Restart();
        Settle();
        Load();
        if (c.VipLeft != 0)
            LogIn(c.VipLeft);
        auto* player = GameManager::Player();
        // Collected just now leaves the full cool-down to wait; 0 leaves nothing to wait for.
        player->LastExpBoosterCollectTs = c.BoosterWaits ? QuorlinLogic::Timer::ServerTimestamp() : 0;
        GameMaster::Settings()->SetDisabledNotifications(c.Disabled);
        GameMaster::Settings()->DisabledNotifications() = c.Disabled;
        auto& notifications = *GameMaster::NotificationsManager();
        // The three sources, in the order donation, stamina, discount, take the place of what the
        // manager would read from the guild, the mine and the VIP configuration. They refer to
        // this row's c, so they are meant for this pass of the loop.
        notifications.SetSources({[&] { return c.Donate; }, [&] { return c.Stamina; }, [&] { return c.Discount; }});
        notifications.SheduleAll();
        const auto scheduled = Scheduled();
        for (const auto& [kind, seconds] : c.Expected) {
            ASSERT_TRUE(scheduled.contains(kind)) << kind;
            EXPECT_EQ(scheduled.at(kind), seconds) << kind;
        }
        for (int kind : c.Absent)
            EXPECT_FALSE(scheduled.contains(kind)) << kind;
        // The daily tasks depend on none of the row's conditions, so they must be there unless the
        // row switches them off.
        EXPECT_EQ(scheduled.contains(6), !c.Disabled.contains(6));
        GameManager::Backend().SetLoggedInUser(nullptr);
    }
}

TEST_F(NotificationsTest, WithoutSourcesTheVipConfigurationAndTheGuildAreRead)
{
    Load();
    auto vip = std::make_shared<QuorlinLogic::VIPConfig>();
    vip->DiscountPossibility = 600;
    QuorlinLogic::ConfigAssets::RegisterVipConfig(vip);
    LogIn(5000); // in no guild: nothing to donate to
    auto& notifications = *GameMaster::NotificationsManager();
    // Empty sources make the manager read the registered VIP configuration and the user's guild
    // itself.
    notifications.SetSources({});
    notifications.SheduleAll();
    const auto scheduled = Scheduled();
    ASSERT_TRUE(scheduled.contains(static_cast<int>(Kind::VipExtend)));
    // 5000 seconds of VIP less the 600 of the configuration registered above.
    EXPECT_EQ(scheduled.at(static_cast<int>(Kind::VipExtend)), 4400);
    EXPECT_FALSE(scheduled.contains(static_cast<int>(Kind::Donate)));
    EXPECT_FALSE(NotificationsManager::GuildDonateSecondsLeft());
    // Taken back for the tests that follow, and also to show that without a configuration there is
    // no discount time, not a zero.
    QuorlinLogic::ConfigAssets::RegisterVipConfig(nullptr);
    EXPECT_FALSE(NotificationsManager::VipDiscountPossibility());
}

// Builds the mine, its configuration and the user's stamina by hand, because the time is worked
// out from all three when there is no source.
TEST_F(NotificationsTest, TheHellMineTellsWhenItsStaminaIsFull)
{
    Load();
    auto config = std::make_shared<QuorlinLogic::HellMineConfigModel>();
    config->MaximumStamina = 10;
    config->SecondsForOneStamina = 600;
    GameManager::Backend().SetHellMineConfig(config);
    auto network = std::make_shared<QuorlinLogic::NetworkConfig>();
    network->HellMineUnlockLevel = 1;
    GameManager::Backend().SetNetworkConfiguration(network);
    // Logged in, as the stamina belongs to the user, but with VIP over.
    LogIn(-1);
    auto& user = *GameManager::Backend().LoggedInUser()->Data();
    user.Stamina = 7;
    // 500 of the 600 seconds for the next point have passed, so it is 100 seconds away. From 7 to
    // 10 takes three points: 100 + 2 * 600 = 1300.
    user.StaminaIncomeTs = QuorlinLogic::Timer::ServerTimestamp() - 500;
    auto mine = std::make_shared<QuorlinLogic::HellMineModel>();
    mine->FinishTs = QuorlinLogic::Timer::ServerTimestamp() + 86400;
    GameManager::Backend().HellMine().Refresh(mine);
    auto& notifications = *GameMaster::NotificationsManager();
    notifications.SetSources({});
    notifications.SheduleAll();
    EXPECT_EQ(Scheduled().at(11), 100 + 2 * 600) << "the next point, then two more";
    // A closed mine tells nothing.
    mine->FinishTs = QuorlinLogic::Timer::ServerTimestamp() + 3000;
    // The end now lies 3000 seconds ahead and not a day, and no time to full stamina is given any
    // more.
    EXPECT_FALSE(Velmora::NotificationsManager::HellMineFullStaminaSeconds());
    GameManager::Backend().ResetState();
}

TEST_F(NotificationsTest, AResearchInProgressIsScheduledAtItsWholeSecondsLeft)
{
    Load();
    // Research 1 needs five Archeans (income object 1) and 100 Jules.
    GameManager::Pocket().Jules().Initialize(1e12);
    auto archeans = GameManager::IncomeObjects().GetById(1);
    ASSERT_TRUE(archeans);
    // One purchase in this mode buys ten, which covers the five that the research needs.
    GameManager::Settings().SetCurrentBuyingMode(QuorlinLogic::BuyingMode::Ten);
    ASSERT_TRUE(archeans->Buy());
    auto research = GameManager::Researches().GetById(1);
    ASSERT_TRUE(research->Start());
    // Three frames of 0.37 s take off 1.11 s, which leaves a fraction in the time left.
    RunFrames(3, 0.37);
    const double left = research->SecondsLeft();
    // With a whole number left, the check below could not show that the fraction is cut off.
    ASSERT_NE(left, std::trunc(left));
    GameMaster::NotificationsManager()->SheduleAll();
    EXPECT_EQ(Scheduled().at(2), static_cast<std::int64_t>(left));
}

TEST_F(NotificationsTest, NothingIsScheduledBeforeASaveIsLoaded)
{
    GameMaster::NotificationsManager()->SheduleAll();
    // Quitting must not write a save either, since without a loaded game it would store an empty
    // one over the player's.
    Game->OnApplicationQuit();
    EXPECT_TRUE(Scheduled().empty());
    EXPECT_TRUE(StoredSave().empty());
}

TEST_F(NotificationsTest, PauseReturnAndQuitFollowTheRootsRules)
{
    Testing::LogCapture log;
    ASSERT_TRUE(Game->LoadSave());
    // The stored save is removed, so whatever StoredSave finds later must have been written by the
    // pause or the quit under test.
    Store->Remove(Velmora::Settings::GAME_SAVE_KEY);
    // The save is loaded but the tick is still off, which the root takes as start-up: it neither
    // schedules nor saves.
    Game->OnApplicationPause(true);
    EXPECT_TRUE(Scheduled().empty()) << "the start-up sequence still runs";
    EXPECT_TRUE(StoredSave().empty());

    GameManager::EnableUpdate();
    Game->OnApplicationPause(true);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "Game is going to be paused"));
    // The three kinds of the plain player: storage, reminder and daily tasks.
    EXPECT_EQ(Scheduled().size(), 3u);
    EXPECT_FALSE(StoredSave().empty()) << "a forced save";

    Game->OnApplicationPause(false);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "Game unpaused from background, cancelling notification"));
    EXPECT_TRUE(Scheduled().empty());
    // The return must also be recorded as a clearing, as the last line, besides emptying the
    // schedule.
    const auto lines = Lines(GameMaster::Recorder::Notifications);
    EXPECT_NE(lines.back().find(R"("Operation":"clear")"), std::string::npos);

    Store->Remove(Velmora::Settings::GAME_SAVE_KEY);
    // The flag holds back the save alone; the notifications are still scheduled on quitting, as
    // the count of three shows.
    GameMaster::DontSaveOnAppExit = true;
    Game->OnApplicationQuit();
    EXPECT_EQ(Scheduled().size(), 3u);
    EXPECT_TRUE(StoredSave().empty()) << "saving on exit is switched off";
}

TEST(NotificationKindsTest, EveryKindButUnknownHasItsThreeKeys)
{
    // Goes over the numbers and not a list of names, so a kind added within the range without its
    // texts fails here.
    for (int kind = NotificationsManager::FIRST_KIND; kind <= NotificationsManager::LAST_KIND; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_TRUE(NotificationsManager::GetNotificationTitleTag(kind));
        EXPECT_TRUE(NotificationsManager::GetNotificationMessageTag(kind));
        EXPECT_TRUE(NotificationsManager::GetNotificationTextName(kind));
    }
    // Kind 1 has no text name, so it has to stay outside the range looped over above.
    EXPECT_FALSE(NotificationsManager::GetNotificationTextName(1));
    EXPECT_EQ(NotificationsManager::GetNotificationTitleTag(7), "EXP_BOOSTER_NOTIFICATION");
    EXPECT_EQ(NotificationsManager::GetNotificationTitleTag(2), "RESEARCH_FINISHED_NOTIFICATION_TITLE");
}

} // namespace
