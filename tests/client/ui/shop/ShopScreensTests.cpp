// The shop screens played through their buttons against the packaged shops, products and offers,
// the desktop store and a scripted rewarded video: every way to pay a game shop slot with the
// payment confirmed, refused, failed and answered twice; sold-out slots; the bot shop's surplus
// slots; the tabs; the store products, the piggy bank and VIP; the flash sale's countdowns and
// which popup its end closes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/shell/ConfigAssetsManager.hpp"
#include "client/shell/Resources.hpp"
#include "client/shell/StoreFront.hpp"
#include "client/ui/PaidScreensFixture.hpp"
#include "client/ui/main/MainScreen.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "client/ui/shop/GameShopBehaviour.hpp"
#include "client/ui/shop/ShopScreenBehaviour.hpp"
#include "client/ui/shop/SpecialOfferScreens.hpp"
#include "engine/core/IapStore.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/core/Timer.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/shops/GameShops.hpp"
#include "logic/shops/Shop.hpp"
#include "logic/shops/SpecialOffersManager.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/store/LocalStore.hpp"
#include "platform/ui/ScrollRect.hpp"

namespace Velmora {
namespace {

using Platform::LogLevel;
using QuorlinLogic::GameManager;
using QuorlinLogic::GameShopType;

// Item ids whose owned amounts the payment cases set before a press and compare after it.
constexpr int TICKET = 88; // the research ticket the Tickets shop sells
constexpr int VIDEO_TICKET = 151;
constexpr int AUTOBOT_ITEM = 50;

class ShopScreensTest : public Testing::PaidScreensTest {
public: // the cases' steps drive the fixture
    using Testing::PaidScreensTest::Run;
    static constexpr const char* SHOP = "Shell/Popups/Shop/Window/Content/";

    void SetUp() override
    {
        // The requested tab is a static value, so one left over from an earlier test would decide
        // on which tab this test's first opening lands. It is reset before the shell is set up and
        // again in TearDown.
        ShopScreenBehaviour::TabToOpenOn.reset();
        SetUpShell();
        // The shell's toast would take the alerts: the test records them.
        QuorlinLogic::AlertManager::Register(Alerts);
        QuorlinLogic::RewardedVideo::Register(Video);
        Frames(3);
        ASSERT_TRUE(StoreFront::IsReady());
    }
    void TearDown() override
    {
        ShopScreenBehaviour::TabToOpenOn.reset();
        PaidScreensTest::TearDown();
    }

    // Looked up on each call, so it must not be used before SetUp has built the shell.
    ShopScreenBehaviour& Screen() { return *Driver->Find("Shell/Popups/Shop")->GetComponent<ShopScreenBehaviour>(); }
    void OpenShop(ShopScreenBehaviour::Tab tab)
    {
        ShopScreenBehaviour::OpenOn(tab);
        Run(0.5);
        ASSERT_TRUE(Popups().IsOpened(PopAbleType::Shop));
    }
    // The Avatars shop has a tab of its own and the other shops share Basic. Slot("Tickets", 1,
    // "Buy") gives
    // "Shell/Popups/Shop/Window/Content/Panels/Basic/View/Content/Tickets/Slots/Slot[1]/Buy";
    // without a part the path ends at the slot, with no slash after it.
    static std::string Slot(const char* shop, int index, const char* part = "")
    {
        return std::string(SHOP) + "Panels/" + (std::string(shop) == "Avatars" ? "Avatars" : "Basic") + "/View/Content/"
            + shop + "/Slots/Slot[" + std::to_string(index) + "]" + (*part ? "/" : "") + part;
    }
    static double Gems() { return GameManager::Pocket().Premium().Amount(); }
    static void SetGems(double gems) { GameManager::Pocket().Premium().Initialize(gems); }
    Platform::LocalStore& Store() { return *StoreFront::LocalStore(); }
    // Queues the answer to a coming purchase. A cancelled purchase is a failed one with the user's
    // cancellation as its reason. Any other word, such as "succeed", queues the script with its
    // default outcome, and the tests that queue nothing count on a confirmed purchase.
    void StoreAnswers(const char* outcome)
    {
        Platform::LocalPurchaseScript script;
        if (std::string(outcome) == "fail") {
            script.Outcome = Platform::LocalPurchaseOutcome::Fail;
            script.Reason = Platform::PurchaseFailureReason::PaymentDeclined;
        } else if (std::string(outcome) == "cancel") {
            script.Outcome = Platform::LocalPurchaseOutcome::Fail;
            script.Reason = Platform::PurchaseFailureReason::UserCancelled;
        }
        Store().QueuePurchaseOutcome(script);
    }
    // The store's buy operation answers every purchase twice, as a faulty store might.
    static void StoreAnswersTwice()
    {
        // This takes the place of the store's own buy operation for the rest of the test, so
        // outcomes queued in the local store would no longer be asked for. That is why the row
        // using it comes after the other store rows.
        GameManager::Shop().RegisterBuyDelegate(
            [](const std::string&, QuorlinLogic::Shop::PurchaseCallback result, const std::string&) {
                result(true, "transaction-1");
                result(true, "transaction-2");
            });
    }
    // False stands for a missing object, an object without a button and a button that cannot be
    // pressed alike.
    bool Enabled(const std::string& path) const
    {
        Platform::SceneObject* object = Driver->Find(path);
        auto* button = object ? object->GetComponent<Platform::Button>() : nullptr;
        return button && button->Interactable();
    }
    std::string Text(const std::string& path) const { return Driver->PlainText(path).value_or("<none>"); }
};

// ---- Every way to pay a slot

TEST_F(ShopScreensTest, EachWayToPayGrantsOnlyAConfirmedPaymentAndOnlyOnce)
{
    // Tickets shop: Slot[0] a ticket for a video, Slot[1] five for 10 gems, Slot[2] thirty for
    // the store product offer_3; the bot shop's Slot[0] a helper for a video or a video ticket.
    using Step = std::function<void(ShopScreensTest&)>;
    // Answers the question that a purchase with a video ticket raises. It works only once the
    // popup is open, which is why the loop waits before running the After step.
    auto yes = [](ShopScreensTest& t) { t.Click("Shell/Popups/ConfirmPopup/Window/Yes"); };
    struct Case {
        const char* Name;
        const char* Shop;
        int Index;
        Step Before; // before the press: the store's scripted answer, the purse
        Step After; // after the press: the video's or the question's answer
        int Item;
        double Granted;
        // Subtracted from the 100 gems each row starts with. The refused row sets the purse to 9
        // against a price of 10, so it states 91: 100 - 91 = 9, the purse unchanged.
        double GemsSpent;
        double VideoTickets; // owned before; one is spent by a ticket purchase
        double TicketsLeft;
    };
    const Case cases[] = {
        {"store, confirmed", "Tickets", 2, [](ShopScreensTest& t) { t.StoreAnswers("succeed"); }, nullptr, TICKET, 30,
            0, 0, 0},
        {"store, refused", "Tickets", 2, [](ShopScreensTest& t) { t.StoreAnswers("cancel"); }, nullptr, TICKET, 0, 0, 0,
            0},
        {"store, failed", "Tickets", 2, [](ShopScreensTest& t) { t.StoreAnswers("fail"); }, nullptr, TICKET, 0, 0, 0,
            0},
        {"store, answered twice", "Tickets", 2, [](ShopScreensTest&) { StoreAnswersTwice(); }, nullptr, TICKET, 30, 0,
            0, 0},
        {"gems, confirmed", "Tickets", 1, nullptr, nullptr, TICKET, 5, 10, 0, 0},
        {"gems, refused (too few)", "Tickets", 1, [](ShopScreensTest&) { SetGems(9); }, nullptr, TICKET, 0, 91, 0, 0},
        {"gems, pressed twice", "Tickets", 1, nullptr,
            [](ShopScreensTest& t) {
                // Time for the first purchase to finish and its reward window to be closed, so
                // that the second press reaches the button again. Both presses count here: ten
                // tickets for twenty gems.
                t.Run(0.3);
                t.DismissRewards();
                t.Click(Slot("Tickets", 1, "Buy"));
            },
            TICKET, 10, 20, 0, 0},
        {"video, confirmed", "Tickets", 0, nullptr, [](ShopScreensTest& t) { t.Video->Answer(true); }, TICKET, 1, 0, 0,
            0},
        {"video, refused (closed early)", "Tickets", 0, nullptr, [](ShopScreensTest& t) { t.Video->Answer(false); },
            TICKET, 0, 0, 0, 0},
        {"video, failed (none ready)", "Tickets", 0, [](ShopScreensTest& t) { t.Video->Ready = false; }, nullptr,
            TICKET, 0, 0, 0, 0},
        {"video, answered twice", "Tickets", 0, nullptr, [](ShopScreensTest& t) { t.Video->Answer(true, 2); }, TICKET,
            1, 0, 0, 0},
        {"ticket, confirmed", "AutoBot", 0, nullptr, yes, AUTOBOT_ITEM, 1, 0, 2, 1},
        {"ticket, refused (no)", "AutoBot", 0, nullptr,
            [](ShopScreensTest& t) { t.Click("Shell/Popups/ConfirmPopup/Window/No"); }, AUTOBOT_ITEM, 0, 0, 2, 2},
        {"ticket, pressed twice", "AutoBot", 0, nullptr,
            [yes](ShopScreensTest& t) {
                yes(t);
                t.Run(0.3);
                t.DismissRewards();
                t.Click(Slot("AutoBot", 0, "Buy"));
                // The second press may or may not bring the question up again. Whichever happens,
                // the row expects one helper and one of the two video tickets left.
                if (t.Popups().IsOpened(PopAbleType::ConfirmPopup))
                    yes(t);
            },
            AUTOBOT_ITEM, 1, 0, 2, 1},
    };
    OpenShop(ShopScreenBehaviour::Tab::Basic);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Purse, items, video and log go back to the same start for every row, because the shop
        // stays open throughout and the rows share one player.
        SetGems(100);
        Own(TICKET, 0);
        Own(AUTOBOT_ITEM, 0);
        Own(VIDEO_TICKET, c.VideoTickets);
        Video->Ready = true;
        Video->Placements.clear();
        Log.Clear();
        // Fills the screen again, so that a slot used by the previous row does not carry its state
        // into this one. Reward windows still open are then dismissed, as they would lie over the
        // buttons.
        Screen().Setup({});
        Run(0.3);
        DismissRewards();
        // The bot shop is the last section of the tab: scrolled into view for its cases.
        Driver->Find(std::string(SHOP) + "Panels/Basic/View")
            ->GetComponent<Platform::ScrollRect>()
            ->SetVerticalNormalizedPosition(std::string(c.Shop) == "AutoBot" ? 0.0f : 1.0f);
        Run(0.1);
        Alerts->Shown.clear();
        // Runs after the resets above; earlier, a purse of 9 gems would be overwritten with 100
        // again.
        if (c.Before)
            c.Before(*this);
        // Holds for the row with too few gems as well: the button can be pressed, and the refusal
        // comes after the press.
        EXPECT_TRUE(Driver->IsInteractable(Slot(c.Shop, c.Index, "Buy"))) << Driver->Describe(Slot(c.Shop, c.Index));
        ASSERT_TRUE(Click(Slot(c.Shop, c.Index, "Buy")));
        if (c.After) {
            Run(0.3);
            DismissRewards();
            c.After(*this);
        }
        Run(0.5);
        // The lambda gathers the alerts and the warnings of the log for the failure message. The
        // streamed part of an EXPECT is evaluated only when the check fails, so it costs nothing
        // otherwise.
        EXPECT_EQ(Owned(c.Item), c.Granted) << [&] {
            std::string seen;
            for (const auto& alert : Alerts->Shown)
                seen += alert + "; ";
            for (const auto& [level, line] : Log.All())
                if (level >= LogLevel::Warning)
                    seen += line + " | ";
            return seen;
        }();
        EXPECT_EQ(Gems(), 100 - c.GemsSpent) << "(a refused price leaves the purse as it was)";
        EXPECT_EQ(Owned(VIDEO_TICKET), c.TicketsLeft);
        EXPECT_FALSE(GameMaster::Store()->HasPendingPurchase());
        // rfind with position 0 can match only at the start of the name, so this picks the rows
        // whose name begins with "video".
        if (std::string(c.Name).rfind("video", 0) == 0) {
            // The placement is expected once in the row without a ready video too: the service is
            // asked, and the asking is recorded even though nothing can be played.
            EXPECT_EQ(Video->Placements, std::vector<std::string>{"shop_slot_buy"});
            EXPECT_TRUE(Log.Contains("Input blocker: Ended blocking")) << "the video path always unblocks";
        }
        if (std::string(c.Name).rfind("ticket", 0) == 0) {
            EXPECT_TRUE(Video->Placements.empty()) << "a ticket pays without a video";
        }
        if (c.Item == TICKET) {
            EXPECT_TRUE(Enabled(Slot(c.Shop, c.Index, "Buy"))) << "usable again after the answer";
        }
    }
}

// ---- Sold out

TEST_F(ShopScreensTest, ASoldOutSlotIsNeverSoldWhicheverWayItIsPaid)
{
    // Every slot of the Gems shop on offer, and three of them bought: one for gems, the video one
    // and the store-product one.
    auto configurations
        = std::make_shared<QuorlinLogic::GameShopConfigurations>(*GameMaster::ConfigAssetsManager()->InGameShopConfig);
    GameManager::Shops().Refresh(configurations);
    // The shops' loop draws a new stock first (it was never drawn); then the drawn stock is set
    // and the shops are made again over it.
    Run(0.1);
    QuorlinLogic::Player& player = *GameManager::Player();
    // The three records of the shops' stock are optional and may still be empty, so each is
    // created before its entry for the Gems shop is set.
    if (!player.ChosenShopSlots)
        player.ChosenShopSlots.emplace();
    (*player.ChosenShopSlots)[GameShopType::GemsShop] = {1, 2, 3, 4, 5};
    // These are slot ids, which start at 1, while the paths count from 0. Ids 1, 4 and 5 are
    // therefore Slot[0], Slot[3] and Slot[4], the three rows marked as sold out below.
    if (!player.BoughtShopSlots)
        player.BoughtShopSlots.emplace();
    (*player.BoughtShopSlots)[GameShopType::GemsShop] = {1, 4, 5};
    // Dated now, so that the stock set here counts as new and is not due to be drawn again.
    if (!player.ShopCreationTimestamp)
        player.ShopCreationTimestamp.emplace();
    (*player.ShopCreationTimestamp)[GameShopType::GemsShop] = QuorlinLogic::Timer::ServerTimestamp();
    GameManager::Shops().Refresh(configurations);
    SetGems(500);
    OpenShop(ShopScreenBehaviour::Tab::Basic);
    Run(0.3);
    const struct {
        int Index;
        const char* Pay;
        bool SoldOut;
    } cases[] = {{0, "gems", true}, {1, "gems", false}, {3, "video", true}, {4, "store", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Pay + std::string(" slot ") + std::to_string(c.Index));
        EXPECT_EQ(Enabled(Slot("GemsShop", c.Index, "Buy")), !c.SoldOut);
        EXPECT_EQ(Driver->IsActive(Slot("GemsShop", c.Index, "Sold")), c.SoldOut);
        // The slot still on offer is there for contrast: its button and mark are checked, but it
        // is not bought, so the purse stays at 500 for all rows.
        if (!c.SoldOut) {
            continue;
        }
        EXPECT_EQ(Text(Slot("GemsShop", c.Index, "Cost")), "Sold out");
        // Even a press that reaches the behaviour past the disabled button sells nothing.
        Driver->Find(Slot("GemsShop", c.Index))->GetComponent<GameShopSlotBehaviour>()->OnClickBuy();
        Run(0.3);
        // Still the full 500 set at the start, so neither this press nor those of earlier rows
        // took a gem.
        EXPECT_EQ(Gems(), 500);
        EXPECT_FALSE(GameMaster::Store()->HasPendingPurchase()) << "the store is never asked";
        EXPECT_TRUE(Video->Placements.empty()) << "no video is played";
    }
}

// ---- The bot shop's surplus slots

TEST_F(ShopScreensTest, WhenTheStockShrinksEverySurplusBotSlotIsHiddenAndCleared)
{
    OpenShop(ShopScreenBehaviour::Tab::Basic);
    // All three must be visible at first, or finding two of them hidden later would show nothing.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Driver->IsActive(Slot("AutoBot", i)));
    auto configurations
        = std::make_shared<QuorlinLogic::GameShopConfigurations>(*GameMaster::ConfigAssetsManager()->InGameShopConfig);
    // Works on a copy of the packaged configuration, so cutting the bot shop down to one slot does
    // not change what the asset manager holds.
    for (auto& shop : configurations->GameShops)
        if (shop.Type == GameShopType::AutoBot)
            shop.Slots.resize(1);
    GameManager::Shops().Refresh(configurations);
    // Refresh changes the shops' data, and this event tells the open screen to fill itself from
    // it.
    GameManager::EventManager().OnGameShopRefreshed.Invoke();
    Run(0.3);
    EXPECT_TRUE(Driver->IsActive(Slot("AutoBot", 0)));
    for (int i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(Driver->IsActive(Slot("AutoBot", i)));
        // Being hidden is not enough: the behaviour must also have let go of its slot, since its
        // buy method could otherwise still be called with the old one.
        EXPECT_EQ(Driver->Find(Slot("AutoBot", i))->GetComponent<AutobotShopSlotBehaviour>()->Slot(), nullptr)
            << "a hidden slot keeps nothing it could still sell";
    }
}

// ---- The game shop's filling, timer and refresh

TEST_F(ShopScreensTest, SlotsAppearOneAFrameAndTheGemRefreshRedrawsTheShop)
{
    OpenShop(ShopScreenBehaviour::Tab::Basic);
    EXPECT_NE(
        Text(std::string(SHOP) + "Panels/Basic/View/Content/GemsShop/Timer").find("New stock in"), std::string::npos)
        << Text(std::string(SHOP) + "Panels/Basic/View/Content/GemsShop/Timer");
    GameShopBehaviour* gems = nullptr;
    // The handle is tested before it is followed, since it may be empty. The shop is found by its
    // type and not by its place in the list.
    for (const auto& shop : Screen()._shops)
        if (shop.Get() && shop->_shopType == GameShopType::GemsShop)
            gems = shop.Get();
    ASSERT_NE(gems, nullptr);
    SetGems(100);
    ASSERT_TRUE(Driver->Click(std::string(SHOP) + "Panels/Basic/View/Content/GemsShop/Refresh"));
    // A single frame, because the slots are filled one per frame and a longer wait could miss the
    // filling. The five frames further down are enough to finish it.
    Frames(1);
    EXPECT_TRUE(gems->IsFilling()) << "the refresh starts the filling anew";
    // Compared with the starting 100, so the check needs a price above zero but does not depend on
    // its amount.
    EXPECT_LT(Gems(), 100);
    Frames(5);
    EXPECT_FALSE(gems->IsFilling());
    EXPECT_TRUE(Driver->IsActive(Slot("GemsShop", 2)));
}

// ---- Tabs

TEST_F(ShopScreensTest, TheTabRequestActsOnceTheTabSurvivesAndChangesFade)
{
    OpenShop(ShopScreenBehaviour::Tab::Avatars);
    EXPECT_EQ(Screen().CurrentTab(), ShopScreenBehaviour::Tab::Avatars);
    EXPECT_FALSE(ShopScreenBehaviour::TabToOpenOn.has_value()) << "the request is used up";
    EXPECT_FALSE(Screen().IsFading(ShopScreenBehaviour::Tab::Avatars)) << "the opening switches without a fade";
    ASSERT_TRUE(Driver->Click(std::string(SHOP) + "Tabs/Basic"));
    // A tenth of a second falls within the fade, when the old tab is still partly visible but must
    // already let presses through. The further 0.3 seconds take the fade to its end.
    Run(0.1);
    EXPECT_TRUE(Screen().IsFading(ShopScreenBehaviour::Tab::Basic));
    auto* avatars = Driver->Find(std::string(SHOP) + "Panels/Avatars")->GetComponent<Platform::CanvasGroup>();
    EXPECT_FALSE(avatars->BlocksRaycasts()) << "a tab fading out takes no input";
    Run(0.3);
    EXPECT_EQ(Driver->Find(std::string(SHOP) + "Panels/Basic")->GetComponent<Platform::CanvasGroup>()->Alpha(), 1.0f);
    EXPECT_EQ(avatars->Alpha(), 0.0f);
    Screen().OnClickExitButton();
    Run(0.5);
    // Opened without OpenOn, so no tab is requested and the screen has to rely on the one it
    // remembers.
    Popups().Show(PopAbleType::Shop);
    Run(0.5);
    EXPECT_EQ(Screen().CurrentTab(), ShopScreenBehaviour::Tab::Basic) << "without a request, the tab of last time";
}

// ---- Store products, piggy bank, VIP

TEST_F(ShopScreensTest, AGemPackIsGrantedOnlyByAConfirmedPurchaseAndClosesItsOwnPopup)
{
    OpenShop(ShopScreenBehaviour::Tab::InAppPayments);
    const std::string pack = std::string(SHOP) + "Panels/InAppPayments/View/Content/Packs/Slots/Product[1]/Buy";
    SetGems(0);
    StoreAnswers("cancel");
    ASSERT_TRUE(Click(pack));
    Run(0.5);
    EXPECT_EQ(Gems(), 0);
    EXPECT_TRUE(Popups().IsOpened(PopAbleType::Shop)) << "a refused purchase leaves the shop open";
    EXPECT_TRUE(Enabled(pack));
    // No outcome is queued for this second purchase, since the cancellation was used up by the
    // first, and so the store confirms it.
    ASSERT_TRUE(Click(pack));
    Run(0.5);
    EXPECT_EQ(Gems(), 300);
    // One purchase is recorded for product 1 although the button was pressed twice: the cancelled
    // attempt is not counted.
    EXPECT_EQ((*GameManager::Player()->BoughtShopProducts)[1], 1);
    EXPECT_FALSE(Popups().IsOpened(PopAbleType::Shop));
}

TEST_F(ShopScreensTest, ThePiggyBankBreaksOnlyWhenFullAndConfirmed)
{
    QuorlinLogic::Player& player = *GameManager::Player();
    player.PiggyBank = 0;
    OpenShop(ShopScreenBehaviour::Tab::InAppPayments);
    const std::string piggy = std::string(SHOP) + "Panels/InAppPayments/View/Content/PiggyBank/";
    EXPECT_FALSE(Enabled(piggy + "Buy")) << "an empty bank cannot be broken";
    player.PiggyBank = 120;
    // The amount was written straight into the player, so the screen is set up again to make it
    // read the new value and enable the button.
    Screen().Setup({});
    Run(0.3);
    EXPECT_NE(Text(piggy + "Amount").find("120"), std::string::npos);
    ASSERT_TRUE(Enabled(piggy + "Buy"));
    SetGems(0);
    StoreAnswers("fail");
    ASSERT_TRUE(Click(piggy + "Buy"));
    Run(0.5);
    EXPECT_EQ(Gems(), 0);
    // A failed payment must leave the bank's content where it was, as that is what the next
    // attempt pays out.
    EXPECT_EQ(player.GetPiggyBankValue(), 120);
    Screen().Setup({});
    Run(0.3);
    ASSERT_TRUE(Click(piggy + "Buy"));
    Run(0.5);
    // The bank pays out its whole content, so the purse goes from 0 to 120 while the bank goes
    // from 120 to 0.
    EXPECT_EQ(Gems(), 120);
    EXPECT_EQ(player.GetPiggyBankValue(), 0);
    EXPECT_FALSE(Enabled(piggy + "Buy"));
}

TEST_F(ShopScreensTest, VipWaitsForRegistrationOnlyAfterAStoreConfirmedPurchase)
{
    // The pending flag is kept by the device, beyond the game's own state: start without one.
    GameManager::Settings().SetIsVipWaitingForRegistration(false);
    OpenShop(ShopScreenBehaviour::Tab::InAppPayments);
    const std::string vip = std::string(SHOP) + "Panels/InAppPayments/View/Content/Vip/Buy";
    Screen()._scroll->SetVerticalNormalizedPosition(0.0f); // the contract sits at the bottom
    Run(0.1);
    ASSERT_TRUE(Driver->IsActive(std::string(SHOP) + "Panels/InAppPayments/View/Content/Vip"));
    ASSERT_TRUE(Enabled(vip)) << Text(vip + "/Label");
    // A cancelled and a declined payment must end alike: no registration is pending and the button
    // can be pressed for another attempt.
    for (const char* refusal : {"cancel", "fail"}) {
        SCOPED_TRACE(refusal);
        StoreAnswers(refusal);
        ASSERT_TRUE(Click(vip));
        Run(0.5);
        EXPECT_FALSE(GameManager::Settings().IsVipWaitingForRegistration());
        EXPECT_TRUE(Enabled(vip)) << "usable again";
    }
    // With both refusals used up and nothing queued, this purchase is confirmed.
    ASSERT_TRUE(Click(vip));
    Run(0.5);
    EXPECT_TRUE(GameManager::Settings().IsVipWaitingForRegistration()) << "offline, the registration waits";
    EXPECT_FALSE(Enabled(vip));
    Alerts->Shown.clear();
    Driver->Find(std::string(SHOP) + "Panels/InAppPayments/View/Content/Vip")
        ->GetComponent<VipShopBehaviour>()
        ->OnClick();
    // The click goes to the behaviour itself, past the disabled button, and must answer with a
    // notice instead of a purchase.
    EXPECT_EQ(Alerts->Shown, std::vector<std::string>{"!PROCESSING..."});
    EXPECT_FALSE(GameMaster::Store()->HasPendingPurchase()) << "no second purchase while it waits";
}

// ---- Flash sale

TEST(SpecialOfferCountdowns, TheBadgeCountsInHoursFromAnHourOnThePopupAlways)
{
    // The rows lie on both sides of the hour: 3599 seconds give the badge "59:59" and 3600 give
    // "01:00:00". The popup writes the hours even at zero, so 59 seconds are "00:00:59" there and
    // "00:59" on the badge.
    const struct {
        int Seconds;
        const char* Badge;
        const char* Popup;
    } cases[] = {{3599, "59:59", "00:59:59"}, {3600, "01:00:00", "01:00:00"}, {5400, "01:30:00", "01:30:00"},
        {59, "00:59", "00:00:59"}};
    for (const auto& c : cases) {
        EXPECT_EQ(BadgeCountdown(c.Seconds), c.Badge) << c.Seconds;
        EXPECT_EQ(PopupCountdown(c.Seconds), c.Popup) << c.Seconds;
    }
}

class FlashSaleTest : public ShopScreensTest {
protected:
    void SetUp() override
    {
        ShopScreensTest::SetUp();
        // Built after the shell, so its canvas lies over the popups. This is why a test may have
        // to call the sale panel directly instead of pressing its button.
        Main = MainScreen::Build();
        Run(0.3);
    }
    // The main screen's canvas (the fixture has a "Canvas" of its own).
    SpecialOfferBadgeBehaviour& Badge()
    {
        // Searched from the main screen's own root and not by a path through the driver, where the
        // name "Canvas" would be ambiguous.
        return *Main->GetTransform().Find("SpecialOffer")->GetSceneObject()->GetComponent<SpecialOfferBadgeBehaviour>();
    }
    std::string Countdown() { return std::string(Badge()._stoper->GetText()); }
    // A tap on the badge where it stands on the screen.
    void TapBadge()
    {
        const Platform::Vector2 centre
            = Badge()._button->GetSceneObject()->GetComponent<Platform::RectTransform>()->ScreenBounds().Center();
        // Pressed at a point on the screen, so the press goes to whatever takes input there. A
        // hidden badge or one beneath a popup must not react, which a call to its behaviour could
        // not show.
        Driver->PointerDown(centre);
        Driver->PointerUp(centre);
        Run(0.5);
    }
    SpecialOfferPanelBehaviour& Panel()
    {
        return *Driver->Find("Shell/Popups/FlashSalePopup")->GetComponent<SpecialOfferPanelBehaviour>();
    }
    Platform::SceneObject* Main = nullptr;
};

TEST_F(FlashSaleTest, TheMainScreensBadgeStandsOnlyWhileAnOfferRunsAndItsTapOpensTheSale)
{
    // Whatever ran at the start has ended.
    Clock->Advance(3601);
    Run(0.5);
    ASSERT_EQ(GameManager::SpecialOffersManager().GetCurrentOffer(), nullptr);
    EXPECT_FALSE(Badge().IsShown()) << "no offer runs";
    TapBadge();
    EXPECT_FALSE(Popups().IsOpened(PopAbleType::FlashSalePopup)) << "a hidden badge opens nothing";

    GameManager::SpecialOffersManager().DisplaySpecialOffer(2);
    Run(0.5);
    ASSERT_TRUE(Badge().IsShown());
    // Displaying the offer also opens its popup, which is closed here so that the badge can be
    // watched and tapped by itself.
    Popups().Hide(PopAbleType::FlashSalePopup, nullptr);
    Run(0.5);
    Clock->Advance(61);
    Run(0.5);
    // A minute and the frames' seconds gone: minutes and seconds only, under an hour.
    EXPECT_EQ(Countdown().size(), 5u) << Countdown();
    // The offer runs for 3600 seconds. 61 of them gone leave 3539, which is 58:59, and the time
    // spent in frames takes off a little more. So the minutes are checked and the seconds are not.
    EXPECT_EQ(Countdown().substr(0, 3), "58:") << Countdown();
    TapBadge();
    EXPECT_TRUE(Popups().IsOpened(PopAbleType::FlashSalePopup)) << "the tap opens the running offer";
    EXPECT_FALSE(Badge()._button->IsInteractable()) << "beneath an open popup it takes no press";
    Popups().Hide(PopAbleType::FlashSalePopup, nullptr);
    Run(0.5);
    EXPECT_TRUE(Badge()._button->IsInteractable());

    // The offer's time runs out: the badge goes, and a tap where it stood opens nothing.
    Clock->Advance(3540);
    // 61 and 3540 seconds make 3601, just over the hour the offer lasts.
    Run(0.5);
    EXPECT_FALSE(Badge().IsShown());
    TapBadge();
    EXPECT_FALSE(Popups().IsOpened(PopAbleType::FlashSalePopup));
}

TEST_F(FlashSaleTest, AtTheOffersEndOnlyTheFlashSaleClosesAndOnlyWhenOpen)
{
    const struct {
        const char* Name;
        bool FlashSale;
        bool SettingsOnTop;
    } cases[] = {{"the flash sale alone", true, false}, {"the settings over the flash sale", true, true},
        {"the settings without the flash sale", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Every row displays the offer anew, because the row before it ended by letting the time
        // run out.
        GameManager::SpecialOffersManager().DisplaySpecialOffer(2);
        Run(0.5);
        ASSERT_TRUE(Badge().IsShown());
        ASSERT_TRUE(Popups().IsOpened(PopAbleType::FlashSalePopup)) << "the display opens the offer";
        if (!c.FlashSale) {
            Popups().Hide(PopAbleType::FlashSalePopup, nullptr);
            Run(0.5);
        }
        if (c.SettingsOnTop) {
            Popups().Show(PopAbleType::Settings);
            Run(0.5);
        }
        // One second more than the offer's hour, so that it ends while the popups stand as the row
        // has arranged them.
        Clock->Advance(3601);
        Run(0.5);
        EXPECT_FALSE(Badge().IsShown());
        EXPECT_FALSE(Popups().IsOpened(PopAbleType::FlashSalePopup));
        EXPECT_EQ(Popups().IsOpened(PopAbleType::Settings), c.SettingsOnTop) << "the popup on top stays";
        // Closes the settings for the next row. The row without them has nothing to close here.
        Popups().Hide(PopAbleType::Settings, nullptr);
        Run(0.5);
    }
}

TEST_F(FlashSaleTest, OpenedWithoutAnOfferWhileNoneRunsItClosesOnlyItself)
{
    // The last display's time over: no offer runs.
    Clock->Advance(3601);
    Run(0.5);
    ASSERT_EQ(GameManager::SpecialOffersManager().GetCurrentOffer(), nullptr);
    Popups().Show(PopAbleType::Settings);
    Run(0.5);
    // Shown without an offer, and none is running that could be used instead, so the popup has to
    // close by itself within the wait below.
    Popups().Show(PopAbleType::FlashSalePopup);
    Run(0.5);
    EXPECT_FALSE(Popups().IsOpened(PopAbleType::FlashSalePopup));
    EXPECT_EQ(Panel().Offer(), nullptr);
    EXPECT_TRUE(Popups().IsOpened(PopAbleType::Settings)) << "the popup beneath stays";
    EXPECT_FALSE(Badge().IsShown());
    // The next opening with an offer shows it (the self-closing is not left armed).
    Popups().Hide(PopAbleType::Settings, nullptr);
    Run(0.5);
    // The offer is handed over explicitly; it is not running, so the popup must show the one it
    // was given.
    Popups().Show(PopAbleType::FlashSalePopup, GameManager::SpecialOffersManager().GetOfferById(2));
    Run(0.5);
    EXPECT_TRUE(Popups().IsOpened(PopAbleType::FlashSalePopup));
    ASSERT_NE(Panel().Offer(), nullptr);
    EXPECT_EQ(Panel().Offer()->Id(), 2);
}

TEST_F(FlashSaleTest, AFlashSaleShowsItsCountdownAndIsGrantedOnlyWhenBought)
{
    GameManager::SpecialOffersManager().DisplaySpecialOffer(2);
    Run(0.5);
    const std::string popup = "Shell/Popups/FlashSalePopup/Window/";
    // Read half a second into the hour, when the countdown still shows it in full.
    EXPECT_EQ(Countdown(), "01:00:00") << "an hour left: the hours form";
    EXPECT_NE(Text(popup + "Content/Timer").find("01:00:00"), std::string::npos) << Text(popup + "Content/Timer");
    SetGems(0);
    // Pressed through its behaviour: here the main screen's canvas, built last, lies over the
    // popups (the window test presses the button itself).
    Panel().OnClickBuy();
    Run(0.5);
    // No outcome was queued, so the store confirms the purchase, and the 200 gems are the whole
    // content of a purse that started at 0.
    EXPECT_EQ(Gems(), 200);
    EXPECT_FALSE(Popups().IsOpened(PopAbleType::FlashSalePopup));
    EXPECT_FALSE(Badge().IsShown()) << "a bought offer ends";

    // The next display of the offer, refused by the store: nothing granted, the offer stays.
    GameManager::SpecialOffersManager().DisplaySpecialOffer(2);
    Run(0.5);
    ASSERT_TRUE(Popups().IsOpened(PopAbleType::FlashSalePopup));
    StoreAnswers("fail");
    Panel().OnClickBuy();
    Run(0.5);
    // Still the 200 gems of the first purchase: the refused one added nothing.
    EXPECT_EQ(Gems(), 200);
    EXPECT_TRUE(Popups().IsOpened(PopAbleType::FlashSalePopup)) << "a failed purchase leaves it open";
    EXPECT_TRUE(Badge().IsShown());
}

} // namespace
} // namespace Velmora
