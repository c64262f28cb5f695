// The server's event progress records and their read-only wrappers: lookups by the record's own
// event id, the claimed list made once, per-kind wrappers that keep the record they were made over,
// and the refresh event.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "logic/core/EventManager.hpp"
#include "logic/events/EventsProgress.hpp"
#include "logic/support/EventsFixture.hpp"

namespace QuorlinLogic::Testing {
namespace {

class EventsProgressTest : public EventsFixture {
protected:
    int Refreshes = 0;

    void SetUp() override
    {
        EventsFixture::SetUp();
        GameManager::EventManager().OnEventsProgressesRefreshed.Add(this, [this] { ++Refreshes; });
    }
    void TearDown() override
    {
        GameManager::EventManager().OnEventsProgressesRefreshed.Remove(this);
        EventsFixture::TearDown();
    }
};

TEST_F(EventsProgressTest, BeforeAnyAnswerNoEventHasProgress)
{
    AddEvent(4);
    Register();
    EXPECT_FALSE(Registry().EventsProgress.Data());
    EXPECT_TRUE(Registry().EventsProgress.Progresses().empty());
    EXPECT_FALSE(Registry().EventsProgress.GetById(4));
    EXPECT_FALSE(EventOf(4)->Progress());
}

TEST_F(EventsProgressTest, RecordsAreFoundByTheirOwnEventIdInTheTextsOrder)
{
    SetProgress(R"({"Progress":{"9":{"EventId":4,"QuestsProgress":{"UsedStamina":3}},"2":{"EventId":2},
        "7":{"EventId":4,"QuestsProgress":{"UsedStamina":99}}}})");
    EXPECT_EQ(Refreshes, 1);
    const auto& list = Registry().EventsProgress.Progresses();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->EventId(), 4);
    EXPECT_EQ(list[1]->EventId(), 2);
    ASSERT_TRUE(Registry().EventsProgress.GetById(4));
    // The first record of the event counts; the map key means nothing.
    EXPECT_EQ(Registry().EventsProgress.GetById(4)->QuestsProgress()->UsedStamina, 3);
    EXPECT_FALSE(Registry().EventsProgress.GetById(9));
    EXPECT_FALSE(Registry().EventsProgress.GetById(2)->QuestsProgress());

    SetProgress(R"({})");
    EXPECT_TRUE(Registry().EventsProgress.Progresses().empty());
    EXPECT_EQ(Refreshes, 2);
}

TEST_F(EventsProgressTest, AMissingClaimedListIsMadeOnceAndStoredIntoTheRecord)
{
    SetProgress(R"({"Progress":{"1":{"EventId":1},"2":{"EventId":2,"ClaimedQuests":[5,6]}}})");
    std::shared_ptr<EventProgress> first = Registry().EventsProgress.GetById(1);
    std::vector<int>& claimed = first->ClaimedQuests();
    EXPECT_TRUE(claimed.empty());
    EXPECT_EQ(&first->ClaimedQuests(), &claimed);
    ASSERT_TRUE(first->Data()->ClaimedQuests);
    EXPECT_EQ(first->Data()->ClaimedQuests.get(), &claimed);
    // Another wrapper of the same record sees the same list.
    EventProgress other(first->Data());
    EXPECT_EQ(&other.ClaimedQuests(), &claimed);

    std::shared_ptr<EventProgress> second = Registry().EventsProgress.GetById(2);
    EXPECT_TRUE(second->IsQuestClaimed(6));
    EXPECT_FALSE(second->IsQuestClaimed(7));
    // A wrapper without a record answers an empty list of its own.
    EventProgress empty(nullptr);
    EXPECT_TRUE(empty.ClaimedQuests().empty());
    EXPECT_EQ(empty.EventId(), 0);
    EXPECT_FALSE(empty.QuestsProgress());
}

TEST_F(EventsProgressTest, PerKindWrappersAreMadeOnceAndKeepTheirRecordAfterARefresh)
{
    SetProgress(R"({"Progress":{"3":{"EventId":3,"EventSpinProgress":{"GemsBuyCount":2,"LastVideoTs":1700000000.5},
        "MiniGameProgress":{"GemsRetryCount":4}}}})");
    std::shared_ptr<EventProgress> progress = Registry().EventsProgress.GetById(3);
    std::shared_ptr<EventSpinProgress> spin = progress->EventSpinProgress();
    EXPECT_EQ(progress->EventSpinProgress(), spin);
    EXPECT_EQ(spin->GemsBuyCount(), 2);
    EXPECT_EQ(spin->LastVideoTs(), 1700000000.5);
    std::shared_ptr<EventMinigameProgress> minigame = progress->MinigameProgress();
    EXPECT_EQ(minigame->GemsRetryCount(), 4);
    // Absent sub-records give wrappers without a record, reading 0.
    EXPECT_FALSE(progress->EventCardsProgress()->Data());
    EXPECT_FALSE(progress->ShopProgress()->Data());
    EXPECT_FALSE(progress->CraftProgress()->Data());
    EXPECT_EQ(EventSpinProgress(nullptr).GemsBuyCount(), 0);
    EXPECT_EQ(EventMinigameProgress(nullptr).GemsRetryCount(), 0);

    SetProgress(R"({"Progress":{"3":{"EventId":3,"EventSpinProgress":{"GemsBuyCount":9},
        "MiniGameProgress":{"GemsRetryCount":8}}}})");
    // The list and its wrappers are new; the old ones still show the old record.
    std::shared_ptr<EventProgress> renewed = Registry().EventsProgress.GetById(3);
    EXPECT_NE(renewed, progress);
    EXPECT_EQ(renewed->EventSpinProgress()->GemsBuyCount(), 9);
    EXPECT_EQ(spin->GemsBuyCount(), 2);
    EXPECT_EQ(minigame->GemsRetryCount(), 4);
    EXPECT_EQ(progress->EventSpinProgress(), spin);
}

TEST_F(EventsProgressTest, ARefreshOfASpinWrapperRaisesTheEventBeforeItsOwnHook)
{
    EventSpinProgress spin(nullptr);
    spin.Refresh(std::make_shared<EventSpinProgressModel>(EventSpinProgressModel{1, 0}));
    EXPECT_EQ(Refreshes, 1);
    EXPECT_EQ(spin.GemsBuyCount(), 1);
}

} // namespace
} // namespace QuorlinLogic::Testing
