// The free gift: its gates and the two-state offering cycle, the prepared Jules, the claims and
// the merging of newer templates.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "logic/items/Gift.hpp"
#include "logic/items/GiftsManager.hpp"
#include "logic/items/RewardFixture.hpp"
#include "logic/support/LogCapture.hpp"

namespace QuorlinLogic {
namespace {

using Platform::LogLevel;

// Drives gifts through a cycle of offer, claim and waiting, on a clock that the tests move by
// hand. The fixture collects each gift sent through OnDisplayGift in Displayed, so a test sees an
// offer as one more entry and a withdrawal as a null entry. StepAt sets the time and updates the
// manager once. The last gift's timestamp is static and shared by all managers, so it is reset
// before and after each test; Initialize starts the interval only when no timestamp is kept.
class Gifts : public Testing::RewardFixture {
protected:
    static constexpr double INTERVAL = 600;
    std::vector<Gift*> Displayed;

    void SetUp() override
    {
        RewardFixture::SetUp();
        GameManager::EventManager().OnDisplayGift.Add(this, [this](Gift* gift) { Displayed.push_back(gift); });
        TheConfig().TimeBetweenGifts = INTERVAL;
        First = AddObject(1, 2, 1, 100);
        Save->GiftTemplates = std::vector<std::shared_ptr<Gift>>{MakeGift(4, 3)};
        Load();
        ThePlayer().IsTutorialFinished = true;
        GiftsManager::ResetLastGiftTimestamp(); // as at process start
    }

    void TearDown() override
    {
        GameManager::EventManager().OnDisplayGift.Remove(this);
        GiftsManager::ResetLastGiftTimestamp();
        RewardFixture::TearDown();
    }

    // Builds a gift that offers only the GENERIC item, so a claim can be checked by counting that
    // one item.
    static std::shared_ptr<Gift> MakeGift(int id, double generic)
    {
        auto gift = std::make_shared<Gift>();
        gift->Id = id;
        gift->OfferedItems = std::make_shared<Reward>();
        gift->OfferedItems->ItemIdsAmount = {{GENERIC, generic}};
        return gift;
    }

    // Moves the clock and steps the manager.
    void StepAt(GiftsManager& manager, double time)
    {
        Now = time;
        ++Frame;
        manager.Update();
    }

    std::shared_ptr<IncomeObject> First;
};

// Runs the gates as a table in which each failing case breaks exactly one gate, so a missing offer
// points to that gate. The bounds are inclusive: 600 seconds and 100 objects pass, 599 seconds or
// 99 objects do not.
TEST_F(Gifts, AGiftIsOfferedOnlyOnceEveryGateHolds)
{
    struct Case {
        const char* Name;
        bool TutorialFinished;
        int FirstObjects;
        double SecondsPassed;
        bool Offered;
    };
    const Case cases[] = {
        {"all gates hold, exactly the interval", true, 100, INTERVAL, true},
        {"tutorial running", false, 100, INTERVAL, false},
        {"too few first objects", true, 99, INTERVAL, false},
        {"too early", true, 100, INTERVAL - 1, false},
    };
    const double start = Now;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case needs a fresh timestamp and the same start time; otherwise the interval would
        // still count from the case before.
        GiftsManager::ResetLastGiftTimestamp();
        Displayed.clear();
        Now = start;
        GiftsManager manager;
        manager.Initialize(*Save); // the interval starts now
        ThePlayer().IsTutorialFinished = c.TutorialFinished;
        First->Amount = c.FirstObjects;
        StepAt(manager, start + c.SecondsPassed);
        EXPECT_EQ(Displayed.size(), c.Offered ? 1u : 0u);
        // IsGiftClaimed means that no offer is waiting, so it is also true when nothing has been
        // offered yet.
        EXPECT_EQ(manager.IsGiftClaimed(), !c.Offered);
    }
    // The interval is process-wide: a new manager, initialised later, keeps the last gift's time.
    const double last = GiftsManager::LastGiftTimestamp();
    Now += 5000;
    GiftsManager().Initialize(*Save);
    EXPECT_EQ(GiftsManager::LastGiftTimestamp(), last);
}

TEST_F(Gifts, AnOfferedGiftBlocksFurtherGiftsUntilItIsClaimed)
{
    GiftsManager manager;
    manager.Initialize(*Save);
    const double start = Now;
    StepAt(manager, start + INTERVAL);
    ASSERT_EQ(Displayed.size(), 1u);

    // Two further intervals have passed by now, yet an unclaimed gift neither repeats nor queues
    // up another.
    StepAt(manager, start + 3 * INTERVAL); // still waiting for the claim
    EXPECT_EQ(Displayed.size(), 1u);

    Now = start + 3 * INTERVAL + 10;
    ++Frame;
    Displayed.front()->Claim();
    EXPECT_TRUE(manager.IsGiftClaimed());
    EXPECT_EQ(GiftsManager::LastGiftTimestamp(), Now); // the interval restarts at the claim

    // The claim came at start + 1810, so this step lands on start + 2409, one second short. The
    // next one adds a second to the moved clock and reaches start + 2410, exactly one interval
    // after the claim.
    StepAt(manager, Now + INTERVAL - 1);
    EXPECT_EQ(Displayed.size(), 1u);
    StepAt(manager, Now + 1);
    EXPECT_EQ(Displayed.size(), 2u);
}

TEST_F(Gifts, TheGatesAreCheckedAtMostOnceASecond)
{
    // With no interval to wait for, the once-a-second check is the only thing left that can delay
    // a gift. After the first offer the step at 0.5 seconds does nothing and the one at 1.0 second
    // offers again.
    TheConfig().TimeBetweenGifts = 0;
    GiftsManager manager;
    manager.Initialize(*Save);
    StepAt(manager, Now);
    ASSERT_EQ(Displayed.size(), 1u);
    Displayed.front()->Claim();
    StepAt(manager, Now + 0.5);
    EXPECT_EQ(Displayed.size(), 1u);
    StepAt(manager, Now + 0.5);
    EXPECT_EQ(Displayed.size(), 2u);
}

TEST_F(Gifts, WithoutTemplatesAWarningAndTheNextTryAnIntervalLater)
{
    Save->GiftTemplates.reset();
    GiftsManager manager;
    manager.Initialize(*Save);
    Testing::LogCapture log;
    // The gates pass here and the missing list is only noticed when a gift is picked. The failed
    // try leaves no offer waiting but still restarts the interval, so the step 599 seconds later
    // logs no second warning.
    StepAt(manager, Now + INTERVAL);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "GIFTS MANAGER: No gifts to redeem"));
    EXPECT_TRUE(Displayed.empty());
    EXPECT_TRUE(manager.IsGiftClaimed());
    StepAt(manager, Now + INTERVAL - 1);
    EXPECT_EQ(log.CountContaining("No gifts to redeem"), 1);
}

TEST_F(Gifts, ClaimingTwiceGrantsTwiceButCallsBackOnceAndX5GrantsFiveFold)
{
    std::shared_ptr<Gift> gift = MakeGift(1, 3);
    gift->IsContainingBasicCurrency = true;
    gift->SecondsOfIncomeToAdd = 10;
    const double perSecond = GameManager::Pocket().GetIncomePerSecondForCurrencyType(CurrencyType::Basic, false);
    ASSERT_GT(perSecond, 0);

    // The Jules amount is fixed when first prepared.
    std::shared_ptr<Reward> prepared = gift->GetPreparedItems();
    EXPECT_EQ(gift->GetPreparedItems(), prepared);
    ASSERT_EQ(prepared->AddedItems.size(), 1u);
    const double jules = prepared->AddedItems.front()->Amount();
    EXPECT_EQ(jules, std::nearbyint(perSecond * 10));
    First->Amount = 500; // more income later changes nothing prepared
    EXPECT_EQ(gift->GetPreparedItems()->AddedItems.front()->Amount(), jules);

    int callbacks = 0;
    gift->SetOnClaim([&] { ++callbacks; });
    // A claim grants the cached reward and then drops it, which is why the second claim can
    // prepare and grant a fresh one. The callback is used up by the first claim, so the manager's
    // cycle moves on only once.
    gift->Claim();
    EXPECT_EQ(gift->CachedReward, nullptr);
    EXPECT_EQ(Owned(GENERIC), 3);
    EXPECT_EQ(GameManager::Pocket().Jules().Amount(), jules);
    gift->Claim(); // a new reward is prepared and granted
    EXPECT_EQ(Owned(GENERIC), 6);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(gift->OfferedItems->IsClaimed); // the template itself is never marked

    // Without the Jules only the item is left to count: 6 owned plus 5 times 3 makes 21.
    gift->IsContainingBasicCurrency = false;
    gift->ClaimX5();
    EXPECT_EQ(Owned(GENERIC), 21);
}

// Merges by id: gift 1 is in both lists and is updated, gift 2 is missing from the newer list and
// goes, gift 3 is new and is added.
TEST_F(Gifts, NewerTemplatesUpdateAddAndRemoveKeepingX5AndTheRequirement)
{
    auto kept = MakeGift(1, 1);
    kept->IsAvailableX5 = true;
    kept->Requirement = std::make_shared<Requirements>();
    Save->GiftTemplates = std::vector<std::shared_ptr<Gift>>{kept, MakeGift(2, 1)};
    GiftsManager manager;
    manager.Initialize(*Save);

    auto newer = MakeGift(1, 9);
    newer->SecondsOfIncomeToAdd = 30;
    manager.UpdateModels(std::vector<std::shared_ptr<Gift>>{newer, MakeGift(3, 1)});
    EXPECT_EQ(manager.Count(), 2u);
    EXPECT_EQ(manager.GetGift(2), nullptr);
    // The existing object is updated in place, so pointers to it stay good. The amount and the
    // seconds come from the newer template, while the X5 flag and the requirement, which the newer
    // one does not set, keep their old values.
    ASSERT_EQ(manager.GetGift(1), kept);
    EXPECT_EQ(kept->OfferedItems->ItemIdsAmount.at(GENERIC), 9);
    EXPECT_EQ(kept->SecondsOfIncomeToAdd, 30);
    EXPECT_TRUE(kept->IsAvailableX5);
    EXPECT_NE(kept->Requirement, nullptr);
    EXPECT_TRUE(kept->IsAbleToBeOffered()); // an empty requirement is met
}

// A re-initialisation (a big bang, a player override) while a gift waits withdraws the offer: the
// screens hear OnDisplayGift(none), the old gift's claim no longer drives the cycle, and the next
// gift comes one interval after the re-initialisation.
TEST_F(Gifts, AReInitialisationWithdrawsTheWaitingGiftAndTheIntervalStartsAgain)
{
    // GameManager's own manager is used here, not a local one, because GameManager::ReInitialize
    // has to reach the manager that holds the offer.
    GiftsManager& manager = GameManager::Gifts();
    manager.Initialize(*Save);
    const double start = Now;
    StepAt(manager, start + INTERVAL);
    ASSERT_EQ(Displayed.size(), 1u);
    ASSERT_NE(Displayed.front(), nullptr);
    Gift* offered = Displayed.front();
    ASSERT_FALSE(manager.IsGiftClaimed());

    Now = start + 2 * INTERVAL;
    ++Frame;
    GameManager::ReInitialize(Save);
    // Set again after the re-initialisation, as SetUp does after Load, so that the steps below
    // depend on the interval alone.
    ThePlayer().IsTutorialFinished = true;
    ASSERT_EQ(Displayed.size(), 2u);
    EXPECT_EQ(Displayed.back(), nullptr);
    EXPECT_TRUE(manager.IsGiftClaimed());
    EXPECT_EQ(offered->CachedReward, nullptr);
    const double reinitialised = Now;

    // The offer was withdrawn at start + 1200, so nothing comes at start + 1799 and the next gift
    // comes at start + 1800.
    StepAt(manager, reinitialised + INTERVAL - 1);
    EXPECT_EQ(Displayed.size(), 2u);
    StepAt(manager, reinitialised + INTERVAL);
    ASSERT_EQ(Displayed.size(), 3u);
    EXPECT_NE(Displayed.back(), nullptr);
}

// A clock set back does not hold the gifts until it catches up: the interval counts from the new time.
TEST_F(Gifts, AClockSetBackCountsTheIntervalFromTheNewTime)
{
    GiftsManager& manager = GameManager::Gifts();
    manager.Initialize(*Save);
    const double start = Now;
    StepAt(manager, start + INTERVAL);
    ASSERT_EQ(Displayed.size(), 1u);
    Displayed.front()->Claim();
    ASSERT_TRUE(manager.IsGiftClaimed());

    // The clock goes back 6000 seconds. Had the claim's time of start + 600 been kept, the next
    // gift would be 7200 seconds away instead of 600.
    const double back = start - 10 * INTERVAL;
    // This step lets the manager see that the clock is behind its timestamp; the interval counts
    // from here.
    StepAt(manager, back);
    StepAt(manager, back + INTERVAL - 1);
    EXPECT_EQ(Displayed.size(), 1u) << "not before a whole interval on the new clock";
    StepAt(manager, back + INTERVAL + 1);
    ASSERT_EQ(Displayed.size(), 2u);
    EXPECT_NE(Displayed.back(), nullptr);
}

// The prepared reward is run-time state: a save never carries it (its Jules would be lost).
TEST_F(Gifts, ThePreparedRewardStaysOutOfTheSave)
{
    std::shared_ptr<Gift> gift = Save->GiftTemplates->front();
    gift->IsContainingBasicCurrency = true;
    gift->SecondsOfIncomeToAdd = 10;
    // Preparing first puts a reward in the cache, without which the search of the saved text below
    // would prove nothing.
    ASSERT_NE(gift->GetPreparedItems(), nullptr);
    const std::string text = GameManager::Serializer()->Serialize(*Save);
    EXPECT_EQ(text.find("CachedReward"), std::string::npos);

    GameSave read;
    // The reading side is checked with handwritten text, since the serializer does not write the
    // field: a CachedReward found in a save is ignored and the gift still loads.
    ASSERT_TRUE(GameManager::Serializer()->TryDeserialize(
        R"({"GiftTemplates":[{"Id":4,"CachedReward":{"ItemIdsAmount":{"7":99}}}]})", read));
    ASSERT_TRUE(read.GiftTemplates && read.GiftTemplates->size() == 1);
    EXPECT_EQ(read.GiftTemplates->front()->CachedReward, nullptr);
}

} // namespace
} // namespace QuorlinLogic
