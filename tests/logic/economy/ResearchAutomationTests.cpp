// The automations: the auto-clicker taps once per processed tick while its item is owned, and
// the automatic research handles at most ten researches a pass, then moves on to the next age.
#include <gtest/gtest.h>

#include "logic/core/ClientServices.hpp"
#include "logic/economy/Autobot.hpp"
#include "logic/economy/Autoresearch.hpp"
#include "logic/economy/ResearchFixture.hpp"

namespace QuorlinLogic::Testing {
namespace {

// Checks the two automations by driving frames and counting what they raise. The fixture
// subscribes to the click, message and pass events and keeps the tallies in its fields. The tests
// load a save, enable updates, grant the item or the VIP time that an automation needs, then call
// Frame or TryInvent and read the tallies. TearDown unsubscribes before the base fixture is torn
// down.
class ResearchAutomationTest : public ResearchFixture {
protected:
    int Clicks = 0;
    std::vector<std::string> Notifications;
    int PassesShown = 0;

    void SetUp() override
    {
        ResearchFixture::SetUp();
        auto& events = GameManager::EventManager();
        events.OnAutoBotClicked.Add(this, [this](double) { ++Clicks; });
        events.OnAddToQueueNotificationPopup.Add(
            this, [this](const std::string& text) { Notifications.push_back(text); });
        events.OnShowNotifications.Add(this, [this] { ++PassesShown; });
    }

    void TearDown() override
    {
        auto& events = GameManager::EventManager();
        events.OnAutoBotClicked.Remove(this);
        events.OnAddToQueueNotificationPopup.Remove(this);
        events.OnShowNotifications.Remove(this);
        // Tests here replace the popup query and switch the automatic research off. Both are put
        // back so that the next test starts from the usual state.
        OpenPopups::Register(nullptr);
        GameManager::Autoresearch().SetValue(true);
        ResearchFixture::TearDown();
    }
};

} // namespace

TEST_F(ResearchAutomationTest, TheAutoClickerTapsOncePerTickOnlyWhileItsItemIsOwned)
{
    AddObject(1, 10, 1, 1);
    Load();
    GameManager::EnableUpdate();
    Frame(0.2);
    Frame(0.2);
    EXPECT_EQ(Clicks, 0);

    // The five frames are a hair over a tenth of a second, so rounding in the summed clock cannot
    // leave one short, and each is expected to give one tap.
    GiveItem(TheConfig().AutobotItemId, 1);
    for (int i = 0; i < 5; ++i)
        Frame(0.1 + 1e-6);
    EXPECT_EQ(Clicks, 5);

    GameManager::Autobot().Initialize(); // a second load does not subscribe it twice
    // A frame of 0.2 s still gives a single tap: taps follow the processed ticks, not the tenths
    // of a second that went by.
    Frame(0.2);
    EXPECT_EQ(Clicks, 6);
}

// Researches of 3 s are short enough to be skipped with a ticket, so a pass finishes them on the
// spot. Twelve cost 1 + 2 + ... + 12 = 78 of the 1000 Jules and one ticket each, so neither runs
// out early and only the limit of ten stops the first pass.
TEST_F(ResearchAutomationTest, APassHandlesAtMostTenResearchesAndTheNextPassTheRest)
{
    for (int id = 1; id <= 12; ++id)
        AddResearch(id, id, 3);
    Load();
    GameManager::EnableUpdate();
    LogInWithVip(3600);
    Jules().Initialize(1000);
    GiveItem(TheConfig().TicketItemId, 12);
    OpenPopups::Register([] { return true; }); // an open popup silences the messages

    Autoresearch& bot = GameManager::Autoresearch();
    ASSERT_TRUE(bot.IsAbleToUseAutoResearch());
    bot.TryInvent(nullptr);
    EXPECT_EQ(bot.NumberOfResearchesQueuedToShow(), 10);
    for (int id = 1; id <= 10; ++id)
        EXPECT_TRUE(TheResearches().GetById(id)->IsInvented()) << id;
    EXPECT_FALSE(TheResearches().GetById(11)->IsStarted());
    EXPECT_TRUE(Notifications.empty());

    OpenPopups::Register(nullptr);
    bot.TryInvent(nullptr);
    EXPECT_EQ(bot.NumberOfResearchesQueuedToShow(), 2);
    EXPECT_TRUE(TheResearches().GetById(12)->IsInvented());
    EXPECT_EQ(Notifications.size(), 2u);
    EXPECT_FALSE(ThePlayer().GetInventory().IsEnough(TheConfig().TicketItemId, 1));
}

TEST_F(ResearchAutomationTest, WithNothingToResearchThePassStartsTheNextAgeOnTheTick)
{
    AddAge(1, AgeType::Archean, 0, 0);
    auto next = AddAge(2, AgeType::Proterozoik, 10, 600);
    auto running = AddResearch(1, 0, 600);
    Load();
    GameManager::EnableUpdate();
    LogInWithVip(3600);
    Jules().Initialize(10);
    ASSERT_TRUE(running->Start()); // the only research is busy: nothing to handle

    // The frames add up to 1.3 s, enough for a pass to come round. No income object was added, so
    // the 10 Jules go to the age alone and exactly 0 remain.
    Frame(0.2);
    Frame(1.1);
    EXPECT_TRUE(next->IsInProgress());
    EXPECT_DOUBLE_EQ(Jules().Amount(), 0);
    EXPECT_GE(PassesShown, 1);
    EXPECT_EQ(Notifications.size(), 1u); // the age-started message
}

// The research is free, so its price cannot be what holds it back. At 600 s it is too long for a
// ticket, so the pass that finally runs leaves it in progress instead of invented.
TEST_F(ResearchAutomationTest, NoPassRunsForAPlayerWithoutVipOrWithItSwitchedOff)
{
    auto research = AddResearch(1, 0, 600);
    Load();
    GameManager::EnableUpdate();
    Frame(0.2);
    Frame(1.1);
    EXPECT_FALSE(research->IsStarted());

    LogInWithVip(3600);
    GameManager::Autoresearch().SetValue(false);
    EXPECT_EQ(Alerts->Shown.back(), "AUTORESEARCH_TOGGLED_OFF");
    Frame(1.1);
    EXPECT_FALSE(research->IsStarted());
    GameManager::Autoresearch().SetValue(true);
    Frame(1.1);
    EXPECT_TRUE(research->IsInProgress());
}

} // namespace QuorlinLogic::Testing
