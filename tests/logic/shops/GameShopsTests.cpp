// Game shops: the weighted draw over a fixed random source, timed refreshes and the gem refresh
// ladder with its daily reset, sold-out rules per shop type, slot order, and the three ways to pay
// (items or currencies, a store purchase, a rewarded video), each granting only when paid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "logic/core/EventManager.hpp"
#include "logic/shops/GameShops.hpp"
#include "logic/shops/ShopsFixture.hpp"
#include "logic/support/LogCapture.hpp"
#include "logic/support/RefusalExpect.hpp"

namespace QuorlinLogic {
namespace {

using Platform::LogLevel;

// The default price of item 0 and amount 0 suits slots that are not paid in items: tests set
// IsForMoney or IsForVideo on the result afterwards. The chance is a weight relative to the other
// slots of the shop and not a percentage.
GameShopSlotModel Slot(int id, int item, double amount, int priceItem = 0, double price = 0, int chance = 100)
{
    GameShopSlotModel slot;
    slot.Id = id;
    slot.Chance = chance;
    slot.ToBuy = {item, amount};
    slot.PriceModel = {priceItem, price};
    return slot;
}

// A test builds a model, loads it with Use and then drives the shop either directly through
// RefreshInternal or by moving Now and raising the Loop event. The shops and the random source
// live outside the fixture, so TearDown has to remove both.
class GameShopsTest : public Testing::ShopsFixture {
protected:
    void SetUp() override
    {
        ShopsFixture::SetUp();
        GameManager::EnableUpdate();
    }

    void TearDown() override
    {
        // The source installed by Draws captures this and writes to Bounds, so it must be gone
        // before the fixture is destroyed.
        GameShops::SetRandomSource(nullptr);
        GameManager::Shops().Refresh(nullptr);
        ShopsFixture::TearDown();
    }

    // Loads a configuration that holds this one shop and returns the running shop. The next call
    // loads another configuration, so take the returned reference anew each time and do not keep
    // an earlier one.
    GameShop& Use(GameShopConfigurationModel shop)
    {
        auto configurations = std::make_shared<GameShopConfigurations>();
        configurations->GameShops.push_back(std::move(shop));
        GameManager::Shops().Refresh(configurations);
        // The type is read from the stored model, because shop has been moved from by now.
        return *GameManager::Shops().GetShopOfType(configurations->GameShops[0].Type);
    }

    // Starting model of the tests: a randomised GemsShop with an hourly refresh. Tests of other
    // kinds override Type and switch AreSlotsRandomized off. The number to choose then does not
    // limit the slots offered, so those tests can pass 0.
    static GameShopConfigurationModel Randomised(
        std::vector<GameShopSlotModel> slots, int choose, double refresh = 3600)
    {
        GameShopConfigurationModel shop;
        shop.Type = GameShopType::GemsShop;
        shop.AreSlotsRandomized = true;
        shop.NumberOfSlotsToChoose = choose;
        shop.RefreshTime = refresh;
        shop.Slots = std::move(slots);
        return shop;
    }

    // Each draw answers the next value of the list; the bounds asked are kept.
    std::vector<std::int64_t> Bounds;
    void Draws(std::vector<std::int64_t> values)
    {
        // The position is held through a shared pointer, so it can advance inside the lambda's
        // const call operator, and copies of the source continue one common sequence.
        auto index = std::make_shared<std::size_t>(0);
        GameShops::SetRandomSource([this, values = std::move(values), index](std::int64_t min, std::int64_t max) {
            EXPECT_EQ(min, 0);
            Bounds.push_back(max);
            // The list repeats when it runs out, so {0} answers 0 to every draw. It must not be
            // empty, since its size is the divisor.
            return values[(*index)++ % values.size()];
        });
    }

    // Dereferences ChosenShopSlots, so it may be called only while that holds a value, for example
    // after a draw.
    std::vector<int> Chosen(GameShopType type = GameShopType::GemsShop) { return (*ThePlayer().ChosenShopSlots)[type]; }
};

// The source is asked for b between 0 and the sum of the weights, both included. The walk adds
// weights from the last slot backwards and stops at the first sum that is at least b. With weights
// 100, 100, 100 and b = 101, slot 3 brings the sum to 100, which is too little, and slot 2 brings
// it to 200, so slot 2 is taken.
TEST_F(GameShopsTest, TheDrawWalksFromTheLastSlotWithTheInclusiveBound)
{
    struct Case {
        const char* Name;
        std::vector<int> Chances;
        int Choose;
        std::vector<std::int64_t> Draws;
        std::vector<int> Expected;
        std::vector<std::int64_t> Bounds;
    };
    // With weights 100, 50, 25, the first bound is 175 and b = 0 takes slot 3. The second bound is
    // 150, and b = 51 passes slot 2 (sum 50) and lands on slot 1 (sum 150). Drawing ends when the
    // slots run out, so five choices from three slots ask for three bounds. A remaining slot of
    // weight 0 has the bound 0, and its sum of 0 reaches b = 0.
    const std::vector<Case> cases = {
        // Walking back from slot 3: 0..100 is slot 3, 101..200 slot 2 (sum 100 <= b <= 200)...
        {"b = 0 takes the last slot", {100, 100, 100}, 1, {0}, {3}, {300}},
        {"b = 100 still the last slot (its weight + 1 values)", {100, 100, 100}, 1, {100}, {3}, {300}},
        {"b = 101 the middle one", {100, 100, 100}, 1, {101}, {2}, {300}},
        {"b = 300 the first one", {100, 100, 100}, 1, {300}, {1}, {300}},
        {"each round removes its slot and weight", {100, 50, 25}, 2, {0, 51}, {3, 1}, {175, 150}},
        {"more choices than slots draw each once", {10, 20, 30}, 5, {0, 0, 0, 0, 0}, {3, 2, 1}, {60, 30, 10}},
        {"a single slot of weight 50 is always drawn", {50}, 1, {50}, {1}, {50}},
        {"weight 0 only as the last element with b = 0", {0, 5}, 2, {0, 0}, {2, 1}, {5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<GameShopSlotModel> slots;
        for (std::size_t i = 0; i < c.Chances.size(); ++i)
            slots.push_back(Slot(static_cast<int>(i) + 1, GENERIC, 1, GEMS, 1, c.Chances[i]));
        GameShop& shop = Use(Randomised(slots, c.Choose));
        // Bounds grows with each draw, so those of the previous case have to go before this one is
        // measured.
        Bounds.clear();
        Draws(c.Draws);
        // Draws at once, without waiting for the timer or paying gems.
        shop.RefreshInternal();
        EXPECT_EQ(Chosen(), c.Expected);
        EXPECT_EQ(Bounds, c.Bounds);
    }
}

TEST_F(GameShopsTest, TheTickRefreshesExpiredTimedShopsAndTheLoopIsSubscribedOnce)
{
    Draws({0});
    GameShop* shop = &Use(Randomised({Slot(1, GENERIC, 1, GEMS, 1), Slot(2, GENERIC, 1, GEMS, 1)}, 1, 600));
    int refreshed = 0;
    GameManager::EventManager().OnGameShopRefreshed.Add(this, [&] { ++refreshed; });
    // Reloads a copy of the current data. The shop is looked up again afterwards, because the
    // pointer taken earlier belongs to the state before the reload.
    auto configurations = std::make_shared<GameShopConfigurations>(*GameManager::Shops().Data());
    GameManager::Shops().Refresh(configurations); // a reload: still one Loop handler
    shop = GameManager::Shops().GetShopOfType(GameShopType::GemsShop);
    GameManager::EventManager().Loop.Invoke();
    EXPECT_EQ(refreshed, 1) << "never refreshed: refreshed at the first tick";
    EXPECT_EQ(shop->SecondsLeftToRefresh(), 600);
    // The source answers 0, which takes the last slot.
    EXPECT_EQ(Chosen(), std::vector<int>{2});
    // Half a second remains, and the countdown reports it as 1: it rounds up, so it does not show
    // 0 before the refresh is due.
    Now += 599.5;
    GameManager::EventManager().Loop.Invoke();
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(shop->SecondsLeftToRefresh(), 1);
    // Exactly 600 seconds have now passed, and the refresh must happen at equality, not one tick
    // later.
    Now += 0.5;
    GameManager::EventManager().Loop.Invoke();
    EXPECT_EQ(refreshed, 2);
    GameManager::EventManager().OnGameShopRefreshed.Remove(this);

    // Without a timer: never refreshed, one second "left", no gem price, no refresh.
    GameShopConfigurationModel plain = Randomised({Slot(1, GENERIC, 1, GEMS, 1)}, 1, 0.001);
    plain.IsAbleToBeRefreshedByGems = true;
    GameShop& untimed = Use(plain);
    // With the earlier choice removed, a new draw would be needed to fill the active slots, and
    // the tick must not make one here.
    ThePlayer().ChosenShopSlots.reset();
    GameManager::EventManager().Loop.Invoke();
    EXPECT_EQ(untimed.SecondsLeftToRefresh(), 1);
    EXPECT_FALSE(untimed.IsRefreshRequired());
    EXPECT_EQ(untimed.GetGemsRefreshPrice(), 0);
    EXPECT_FALSE(untimed.Refresh(true));
    EXPECT_TRUE(untimed.ActiveSlots().empty()) << "a randomised shop without a timer offers nothing";
}

// The 110 gems pay for exactly four refreshes: 10 + 20 + 40 and then 40 again, because the last
// price repeats once the list is used up. The fifth attempt meets an empty balance.
TEST_F(GameShopsTest, GemRefreshesClimbThePriceListAndTheDayResetsIt)
{
    TheConfig().GameShopRefreshGemsCost = std::vector<int>{10, 20, 40};
    GameShopConfigurationModel model = Randomised({Slot(1, GENERIC, 1, GEMS, 1)}, 1);
    model.IsAbleToBeRefreshedByGems = true;
    Draws({0});
    GameShop& shop = Use(model);
    int resets = 0;
    GameManager::EventManager().OnShopRefreshPricesReset.Add(this, [&] { ++resets; });
    GameManager::EventManager().Loop.Invoke(); // the first tick resets once and refreshes
    EXPECT_EQ(resets, 1);
    GameManager::Pocket().Premium().Initialize(110);
    std::vector<int> prices;
    for (int i = 0; i < 4; ++i) {
        prices.push_back(shop.GetGemsRefreshPrice());
        EXPECT_TRUE(shop.Refresh(true));
    }
    EXPECT_EQ(prices, (std::vector<int>{10, 20, 40, 40}));
    EXPECT_EQ(Gems(), 0);
    EXPECT_FALSE(shop.Refresh(true)) << "not enough gems";
    // The refused fifth attempt is not counted, so it does not move the shop further up the price
    // list.
    EXPECT_EQ(shop.RefreshForGemsCount(), 4);
    EXPECT_FALSE(Alerts->Shown.empty());

    GameManager::EventManager().Loop.Invoke();
    EXPECT_EQ(resets, 1) << "the same day";
    // One day later the count goes back and the price is 10 again. The tick after that, at the
    // same time, must not reset a second time, or listeners would be told of a reset on each tick.
    Now += 86400;
    GameManager::EventManager().Loop.Invoke();
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(shop.GetGemsRefreshPrice(), 10);
    GameManager::EventManager().Loop.Invoke();
    EXPECT_EQ(resets, 2);
    GameManager::EventManager().OnShopRefreshPricesReset.Remove(this);

    // With no price list set, the price falls back to 50 and a warning is written. The log capture
    // is created before the price is asked, so that it sees the line.
    TheConfig().GameShopRefreshGemsCost.reset();
    Testing::LogCapture log;
    EXPECT_EQ(shop.GetGemsRefreshPrice(), 50);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Returned default price of reset because config of shops refresh prices"));
}

// Each case tries to buy twice at 1 gem from a balance of 10: 9 are left if the first purchase
// sells the slot out, 8 if the second goes through too. The avatar slot is also marked unlimited,
// which shows that owning the avatar outweighs that flag.
TEST_F(GameShopsTest, SoldOutRulesPerShopType)
{
    struct Case {
        const char* Name;
        GameShopType Type;
        bool Randomised;
        bool Unlimited;
        int Item;
        std::function<void()> Before;
        bool SoldOutAfterPurchase;
    };
    const std::vector<Case> cases = {
        {"randomised: bought means sold out", GameShopType::GemsShop, true, false, GENERIC, [] {}, true},
        {"randomised, unlimited", GameShopType::GemsShop, true, true, GENERIC, [] {}, false},
        {"not randomised never sells out", GameShopType::BasicShop, false, false, GENERIC, [] {}, false},
        {"AutoBot: owning its item", GameShopType::AutoBot, false, false, GENERIC, [] {}, true},
        {"Avatars: an unlocked avatar", GameShopType::Avatars, false, true, AVATAR, [] {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Earlier cases leave GENERIC in the inventory, which would make the AutoBot slot sold out
        // before its first purchase. The cached values are cleared together with the amounts, so
        // that neither can bring the old ownership back.
        ThePlayer().GetInventory().ItemIdToAmount.reset();
        ThePlayer().GetInventory().ClearCached();
        ThePlayer().GetAvatars().ItemIdToAmount.reset();
        ThePlayer().GetAvatars().ClearCached();
        GameManager::Pocket().Premium().Initialize(10);
        GameShopConfigurationModel model = Randomised({Slot(1, c.Item, 1, GEMS, 1)}, 1);
        model.Type = c.Type;
        model.AreSlotsRandomized = c.Randomised;
        model.Slots[0].IsUnlimited = c.Unlimited;
        Draws({0});
        GameShop& shop = Use(model);
        // A randomised shop offers nothing before its first draw, so one is made here instead of
        // waiting for a tick.
        shop.RefreshInternal();
        ASSERT_EQ(shop.ActiveSlots().size(), 1u);
        GameShopSlot& slot = *shop.ActiveSlots()[0];
        EXPECT_FALSE(slot.IsSoldout());
        ASSERT_TRUE(slot.Buy());
        EXPECT_EQ(slot.IsSoldout(), c.SoldOutAfterPurchase);
        EXPECT_EQ(slot.Buy(), !c.SoldOutAfterPurchase);
        EXPECT_EQ(Gems(), c.SoldOutAfterPurchase ? 9 : 8);
    }
}

TEST_F(GameShopsTest, SlotsSortSoldOutLastThenMoneyVideoPriceAndId)
{
    GameShopConfigurationModel model = Randomised({}, 0);
    model.Type = GameShopType::Avatars;
    model.AreSlotsRandomized = false;
    GameShopSlotModel money = Slot(1, GENERIC, 1);
    money.IsForMoney = true;
    money.ProductId = "offer_1";
    GameShopSlotModel video = Slot(2, GENERIC, 1);
    video.IsForVideo = true;
    model.Slots = {Slot(3, GENERIC, 1, GEMS, 1), Slot(4, GENERIC, 1, JULES, 1), Slot(5, GENERIC, 1, GEMS, 1), money,
        video, Slot(6, AVATAR, 1, GEMS, 1)};
    GameShop& shop = Use(model);
    // The avatar is added after the shop was loaded, so the sold-out state has to follow the
    // player's current avatars and cannot be settled at loading.
    ThePlayer().GetAvatars().AddItem(AVATAR, 1); // slot 6 is sold out
    std::vector<std::shared_ptr<GameShopSlot>> slots = shop.Slots();
    // std::sort needs a strict ordering, so CompareTo must not return a negative number for two
    // equal slots or for both directions of one pair.
    std::sort(slots.begin(), slots.end(), [](const auto& a, const auto& b) { return a->CompareTo(b.get()) < 0; });
    std::vector<int> order;
    for (const auto& slot : slots)
        order.push_back(slot->Id());
    // Money slot 1 leads and video slot 2 follows. Slots 5 and 3 both cost 1 gem, so the higher id
    // goes first, and slot 4, priced in JULES, comes after them. Slot 6 costs 1 gem too but is
    // sold out, which puts it last.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 5, 3, 4, 6}));
    EXPECT_EQ(slots[0]->CompareTo(nullptr), 1);

    // The Avatars shop lists unsold avatars first, highest id first.
    std::vector<int> active;
    for (const auto& slot : shop.ActiveSlots())
        active.push_back(slot->Id());
    // Money, video and price play no part in this list: the ids simply fall from 5 to 1, and the
    // owned avatar of slot 6 follows despite its higher id.
    EXPECT_EQ(active, (std::vector<int>{5, 4, 3, 2, 1, 6}));
}

// Both slots are unlimited, so selling out cannot stop the repeated purchases and the answer of
// the store or the video alone decides whether something is granted.
TEST_F(GameShopsTest, MoneyAndVideoSlotsGrantOnlyInsideATrueAnswer)
{
    GameShopConfigurationModel model = Randomised({}, 0);
    model.Type = GameShopType::Tickets;
    model.AreSlotsRandomized = false;
    GameShopSlotModel money = Slot(1, GEMS, 120);
    money.IsForMoney = true;
    money.ProductId = "offer_1";
    money.IsUnlimited = true;
    GameShopSlotModel video = Slot(2, GENERIC, 3);
    video.IsForVideo = true;
    video.IsUnlimited = true;
    model.Slots = {money, video};
    GameShop& shop = Use(model);
    GameShopSlot& forMoney = *shop.Slots()[0];
    GameShopSlot& forVideo = *shop.Slots()[1];

    Testing::LogCapture log;
    EXPECT_FALSE(forMoney.Buy()) << "plain Buy never sells a money slot";
    EXPECT_FALSE(forVideo.Buy()) << "nor a video slot";
    EXPECT_TRUE(log.Has(LogLevel::Error, "is paid by a store purchase"));

    std::vector<bool> answers;
    forMoney.BuyForMoney([&](bool bought) { answers.push_back(bought); });
    ASSERT_EQ(Purchases.size(), 1u);
    EXPECT_EQ(Purchases[0].ProductId, "offer_1");
    // The payload names the slot by its id, here 1, next to the user's id.
    EXPECT_EQ(Purchases[0].Payload, "PackageID: 1, UserId: " + GameManager::Settings().UserId());
    EXPECT_EQ(Gems(), 0) << "nothing before the answer";
    AnswerPurchase(false);
    EXPECT_EQ(Gems(), 0);
    // The refused purchase left the slot usable, so the same slot can be asked for again and now
    // pays out.
    forMoney.BuyForMoney([&](bool bought) { answers.push_back(bought); });
    AnswerPurchase(true);
    EXPECT_EQ(Gems(), 120);

    forVideo.BuyForVideo([&](bool bought) { answers.push_back(bought); });
    ASSERT_EQ(Video->Placements, std::vector<std::string>{"shop_slot_buy"});
    Video->Answer(false);
    EXPECT_EQ(Owned(GENERIC), 0);
    forVideo.BuyForVideo([&](bool bought) { answers.push_back(bought); });
    Video->Answer(true);
    EXPECT_EQ(Owned(GENERIC), 3);
    // One answer for each request, in order: purchase refused, purchase paid, video not watched,
    // video watched. A missing or doubled callback would change the length of the list.
    EXPECT_EQ(answers, (std::vector<bool>{false, true, false, true}));

    // Unbound, a video counts as not watched.
    RewardedVideo::Register(nullptr);
    forVideo.BuyForVideo([&](bool bought) { answers.push_back(bought); });
    EXPECT_EQ(answers.back(), false);
    EXPECT_EQ(Owned(GENERIC), 3);
    // A price slot bought through the other ways is refused at once.
    std::vector<bool> refused;
    // No purchase or video is answered from here on, so both false values have to come from inside
    // the calls themselves.
    forMoney.BuyForVideo([&](bool bought) { refused.push_back(bought); });
    forVideo.BuyForMoney([&](bool bought) { refused.push_back(bought); });
    EXPECT_EQ(refused, (std::vector<bool>{false, false}));
}

// An AutoBot slot is sold out as soon as its item is owned. The test uses this twice: to refuse a
// second ticket, and to close the slot while a video is still running.
TEST_F(GameShopsTest, AVideoTicketPaysAVideoSlotAtOnceAndAWatchedVideoForASoldOutSlotIsReported)
{
    GameShopConfigurationModel model = Randomised({}, 0);
    model.Type = GameShopType::AutoBot;
    model.AreSlotsRandomized = false;
    GameShopSlotModel video = Slot(1, GENERIC, 1);
    video.IsForVideo = true;
    model.Slots = {video, Slot(2, GENERIC, 1, GEMS, 5)};
    GameShop& shop = Use(model);
    GameShopSlot& forVideo = *shop.Slots()[0];
    const std::shared_ptr<Item> ticket = Item::Create(1, PACKAGE);

    EXPECT_FALSE(forVideo.BuyForTicket(ticket)) << "no ticket owned";
    // One ticket will be spent and one kept, so the refusal of the second purchase cannot come
    // from a lack of tickets.
    ThePlayer().GetInventory().AddItem(PACKAGE, 2);
    EXPECT_FALSE(shop.Slots()[1]->BuyForTicket(ticket)) << "a ticket pays video slots only";
    EXPECT_FALSE(forVideo.BuyForTicket(nullptr));
    // Neither refused attempt may use up a ticket, so both are still there.
    EXPECT_EQ(Owned(PACKAGE), 2);
    EXPECT_TRUE(forVideo.BuyForTicket(ticket));
    EXPECT_EQ(Owned(PACKAGE), 1);
    EXPECT_EQ(Owned(GENERIC), 1);
    EXPECT_TRUE(Video->Placements.empty()) << "no video";
    // The bot is owned now: the slot is sold out and a second ticket buys nothing.
    EXPECT_FALSE(forVideo.BuyForTicket(ticket));
    EXPECT_EQ(Owned(PACKAGE), 1);

    // A video started before the bot was owned, watched after: nothing granted, and said so.
    ThePlayer().GetInventory().Spend(GENERIC, 1);
    std::vector<bool> answers;
    forVideo.BuyForVideo([&](bool granted) { answers.push_back(granted); });
    // The item arrives between the request and the answer. Whether the slot is still on sale must
    // therefore be checked again when the answer comes; checking at the request alone would leave
    // the player with 2 instead of 1.
    ThePlayer().GetInventory().AddItem(GENERIC, 1);
    Testing::LogCapture log;
    Video->Answer(true);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(Owned(GENERIC), 1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "was watched, but the slot is no longer on sale; nothing was granted"));
}

// BuyRefusal has to predict what Buy does. For each case the test asks first, makes sure that
// nothing was shown, then buys and compares both results with the same expectation. The balance
// must be unchanged after a refusal.
TEST_F(GameShopsTest, TheBuyQueryAnswersTheRefusalBuyShowsAndShowsNothingItself)
{
    struct Case {
        const char* Name;
        GameShopSlotModel Slot;
        double Gems;
        std::vector<std::string> Alert; // as Buy shows it
        const char* Line; // the error line Buy writes, or none
    };
    GameShopSlotModel money = Slot(1, GEMS, 120);
    money.IsForMoney = true;
    money.ProductId = "offer_1";
    const std::vector<Case> cases = {
        {"a money slot", money, 0, {}, "is paid by a store purchase"},
        {"gems short", Slot(1, GENERIC, 1, GEMS, 5), 4, {"NOT_ENOUGH_GEMS_ALERT:5"}, nullptr},
        {"items short", Slot(1, GENERIC, 1, BOOSTER, 2), 0, {"NOT_ENOUGH_ITEM_ALERT:NAME_60"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        GameShopConfigurationModel model = Randomised({c.Slot}, 0);
        model.Type = GameShopType::BasicShop;
        model.AreSlotsRandomized = false;
        GameShopSlot& slot = *Use(model).Slots()[0];
        GameManager::Pocket().Premium().Initialize(c.Gems);
        Alerts->Shown.clear();
        const Refused refusal = slot.BuyRefusal();
        ASSERT_TRUE(refusal);
        EXPECT_TRUE(Alerts->Shown.empty()) << "asking shows nothing";
        EXPECT_EQ(Testing::AsShown(refusal), c.Alert);
        Testing::LogCapture log;
        EXPECT_FALSE(slot.Buy());
        EXPECT_EQ(Alerts->Shown, c.Alert);
        // The money slot is refused with an error line and no alert, the two shortages with an
        // alert and without this line, so each case also checks that the other kind of report
        // stays away.
        EXPECT_EQ(log.Has(LogLevel::Error, "is paid by"), c.Line != nullptr);
        if (c.Line) {
            EXPECT_EQ(refusal->LogLine.find(c.Line) != std::string::npos, true);
        }
        EXPECT_EQ(Gems(), c.Gems);
    }

    // Affordable: no refusal, and Buy sells.
    GameShopConfigurationModel model = Randomised({Slot(1, GENERIC, 1, GEMS, 5)}, 0);
    model.Type = GameShopType::BasicShop;
    model.AreSlotsRandomized = false;
    GameShopSlot& slot = *Use(model).Slots()[0];
    // A balance equal to the price is enough: 5 gems buy at 5, while the 4 gems in the table were
    // refused.
    GameManager::Pocket().Premium().Initialize(5);
    EXPECT_FALSE(slot.BuyRefusal());
    EXPECT_TRUE(slot.Buy());
    EXPECT_EQ(Owned(GENERIC), 1);
}

TEST_F(GameShopsTest, AutoBotVideoSlotsUseTheirPlacementAndServerItemSlotsAreNeverOffered)
{
    GameShopConfigurationModel model = Randomised({}, 0);
    model.Type = GameShopType::AutoBot;
    model.AreSlotsRandomized = false;
    GameShopSlotModel video = Slot(1, GENERIC, 1);
    video.IsForVideo = true;
    // Slot 2 sells TOKEN and slot 3 asks for it as the price. Either side is enough to keep a slot
    // off sale, so slot 1 alone remains active.
    model.Slots = {video, Slot(2, TOKEN, 1, GEMS, 1), Slot(3, GENERIC, 1, TOKEN, 1)};
    // The capture must exist before Use, because the errors are written while the configuration is
    // being loaded.
    Testing::LogCapture log;
    GameShop& shop = Use(model);
    EXPECT_TRUE(log.Has(LogLevel::Error, "The slot 2 of the shop AutoBot trades a server item; it is never offered"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "The slot 3 of the shop AutoBot trades a server item"));
    ASSERT_EQ(shop.ActiveSlots().size(), 1u);
    shop.ActiveSlots()[0]->BuyForVideo([](bool) {});
    // The AutoBot shop asks for its video under its own placement, unlike the Tickets shop, which
    // uses shop_slot_buy.
    EXPECT_EQ(Video->Placements, std::vector<std::string>{"auto_clicker"});
    // Five gems would cover the price of 1, so the refusal comes from the server item and not from
    // a shortage. The slot stays reachable through Slots(), so Buy has to refuse it as well.
    GameManager::Pocket().Premium().Initialize(5);
    EXPECT_FALSE(shop.Slots()[1]->Buy());
    EXPECT_EQ(Gems(), 5);
}

// A GemsShop is loaded, so the manager has data but no Guild entry. The lookup answers null and
// writes an error, so callers must check the pointer unless they have just loaded that type, as
// Use has.
TEST_F(GameShopsTest, UnknownShopTypesAreNone)
{
    Use(Randomised({}, 0));
    Testing::LogCapture log;
    EXPECT_EQ(GameManager::Shops().GetShopOfType(GameShopType::Guild), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Didn't found shop by type: Guild"));
}

} // namespace
} // namespace QuorlinLogic
