// Ages: starting and finishing one moves the run forward (never back), the last age of the
// version stays closed, and the aeon-cost skills cut the price.
#include <gtest/gtest.h>

#include "logic/core/IterationData.hpp"
#include "logic/economy/ResearchFixture.hpp"

namespace QuorlinLogic::Testing {
namespace {

// Checks how ages are bought, timed, finished and refreshed from new definitions, using the
// research fixture's helpers for records, wallets and time. A test adds its records to the save
// first and then calls Load, since the catalogue is built from the save. Starting an age takes its
// price in Jules and stamps a start time, and later frames compare the clock with that stamp and
// move the run's current age. The tests keep the pointers they added, and the catalogue hands back
// the same objects, so progress can be read from either side.
class AgesTest : public ResearchFixture { };

} // namespace

TEST_F(AgesTest, AFinishedAgeMovesTheRunToItOnceOnTheTick)
{
    AddAge(1, AgeType::Archean, 0, 0);
    auto next = AddAge(2, AgeType::Proterozoik, 100, 30);
    Load();
    GameManager::EnableUpdate();
    Jules().Initialize(100);
    ASSERT_EQ(TheAges().CurrentAge(), AgeType::Archean);
    ASSERT_EQ(TheAges().GetNextAge(), next);

    ASSERT_TRUE(next->Start());
    EXPECT_DOUBLE_EQ(Jules().Amount(), 0);
    EXPECT_EQ(TheAges().GetAgeInProgress(), next);
    // 25 frames of one second stay below the 30 the age needs; the 8 after the check bring it to
    // 33, clear of the boundary.
    for (int i = 0; i < 25; ++i)
        Frame(1);
    EXPECT_EQ(TheAges().CurrentAge(), AgeType::Archean);

    for (int i = 0; i < 8; ++i)
        Frame(1);
    EXPECT_EQ(TheAges().CurrentAge(), AgeType::Proterozoik);
    EXPECT_EQ(TheAges().GetCurrent(), next);
    EXPECT_TRUE(next->IsInventedAlready);
    EXPECT_EQ(Events, (std::vector<std::string>{"Researches", "Age"}));
    EXPECT_EQ(ThePlayer().NumberOfResearches, 0u); // research effects do not apply to ages

    // Evaluating again finds the age already invented and must raise nothing more, so the event
    // list keeps its two entries.
    TheAges().EvaluateAges();
    EXPECT_EQ(Events.size(), 2u);
    EXPECT_EQ(TheAges().GetNextAge(), nullptr);
}

TEST_F(AgesTest, TheRunningAgeIsFoundWhicheverRunsAndNotOnceTheCatalogueNoLongerHoldsIt)
{
    AddAge(1, AgeType::Archean, 0, 0);
    auto second = AddAge(2, AgeType::Proterozoik, 0, 10);
    Load();
    EXPECT_FALSE(TheAges().IsInventing());
    ASSERT_TRUE(second->Start());
    EXPECT_TRUE(TheAges().IsInventing());
    Advance(11);
    EXPECT_FALSE(TheAges().IsInventing());

    // Running again where the catalogue no longer holds it: not this catalogue's.
    second->InventionStartTimestamp = Now;
    EXPECT_TRUE(TheAges().IsInventing());
    // The test's own pointer keeps the erased record alive. It still says it is in progress from
    // its own stamp, while the reloaded catalogue searches only the ages it holds.
    Save->Ages->erase(2);
    Load();
    EXPECT_TRUE(second->IsInProgress());
    EXPECT_FALSE(TheAges().IsInventing());
}

TEST_F(AgesTest, SetAgeNeverLowersTheRunsAge)
{
    Load();
    TheAges().SetAge(AgeType::Jura);
    TheAges().SetAge(AgeType::Kambr);
    EXPECT_EQ(TheAges().CurrentAge(), AgeType::Jura);
}

TEST_F(AgesTest, TheLastAgeOfTheVersionCanNeitherStartNorBeFinishedEarly)
{
    auto last = AddAge(1, AgeType::Proterozoik, 0, 600);
    Load();
    TheConfig().CurrentLastAgeType = AgeType::Proterozoik;
    Gems().Initialize(1000);

    // The price is 0, so lack of Jules cannot be the reason for the refusal; only being the
    // configured last age is.
    EXPECT_FALSE(last->Start());
    // Even if it was started (older data), neither the tutorial nor gems finish it early.
    last->InventionStartTimestamp = Now;
    last->CalculatedInventionTime = 600;
    FinishTutorial(false);
    EXPECT_FALSE(last->Accelerate());
    FinishTutorial(true);
    EXPECT_FALSE(last->CanBeAccelerated());
    EXPECT_FALSE(last->Accelerate());
    EXPECT_DOUBLE_EQ(Gems().Amount(), 1000);
    EXPECT_TRUE(last->IsInProgress());
}

TEST_F(AgesTest, TheLastAgeCannotBeSkippedWithATicket)
{
    auto last = AddAge(1, AgeType::Proterozoik, 0, 3);
    // The same price and duration as the other age, and only the type differs, so the ticket rule
    // has to turn on the type and not on the ids or their order.
    auto before = AddAge(2, AgeType::Archean, 0, 3);
    Load();
    TheConfig().CurrentLastAgeType = AgeType::Proterozoik;
    GiveItem(TheConfig().TicketItemId, 2);
    EXPECT_FALSE(last->IsAbleToBeSkippedWithTicket());
    last->InstantByTicket();
    EXPECT_FALSE(last->IsStarted());
    EXPECT_TRUE(before->IsAbleToBeSkippedWithTicket());
}

TEST_F(AgesTest, AnAgeCostsItsPriceLessTheAeonCostSkillsShare)
{
    // A share of 0.25 takes 1000 down to 1000 × (1 − 0.25) = 750 for ages; the equally priced
    // research keeps its 1000.
    AddSkill(1, SkillType::AeonProcessCostModifier, 0.25f);
    auto age = AddAge(1, AgeType::Proterozoik, 1000, 10);
    auto research = AddResearch(1, 1000, 10);
    Load();
    EXPECT_DOUBLE_EQ(age->GetInventionCost(), 750);
    EXPECT_DOUBLE_EQ(research->GetInventionCost(), 1000);
    Jules().Initialize(750);
    // The research is tried first, while the 750 Jules are still there, so it fails on its full
    // price and not on an emptied wallet.
    EXPECT_FALSE(research->Start());
    EXPECT_TRUE(age->Start());
    EXPECT_DOUBLE_EQ(Jules().Amount(), 0);
}

TEST_F(AgesTest, UpdatingModelsRefreshesAgesAndTheirRewardsAndKeepsProgress)
{
    auto age = AddAge(1, AgeType::Proterozoik, 10, 10);
    age->Reward = std::make_shared<Reward>();
    age->Reward->IsClaimed = true;
    Load();
    Jules().Initialize(10);
    ASSERT_TRUE(age->Start());
    const double started = age->InventionStartTimestamp;

    // Set to an empty map at once, because the entries below are written through a dereference.
    ModelMap<int, Age> models = std::map<int, std::shared_ptr<Age>>{};
    auto model = std::make_shared<Age>();
    model->Id = 1;
    model->Type = AgeType::Proterozoik;
    model->InventionCost = 500;
    model->Reward = std::make_shared<Reward>();
    model->Reward->ItemIdsAmount[7] = 3;
    (*models)[1] = model;
    auto added = std::make_shared<Age>();
    added->Id = 2;
    added->Type = AgeType::Kambr;
    (*models)[2] = added;

    TheAges().UpdateModels(models);
    // The second pass shows that an update replaces and does not add up: item 7 stays at 3 instead
    // of 6, and there are still two ages.
    TheAges().UpdateModels(models);
    // The existing object is kept and takes over the new price, so pointers held elsewhere stay
    // valid and the start stamp and the claimed reward survive.
    EXPECT_EQ(TheAges().GetById(1), age);
    EXPECT_DOUBLE_EQ(age->InventionCost, 500);
    EXPECT_DOUBLE_EQ(age->InventionStartTimestamp, started);
    ASSERT_TRUE(age->Reward);
    EXPECT_TRUE(age->Reward->IsClaimed);
    EXPECT_EQ(age->Reward->ItemIdsAmount, (std::map<int, double>{{7, 3}}));
    ASSERT_NE(TheAges().GetByType(AgeType::Kambr), nullptr);
    EXPECT_EQ(TheAges().GetAll().size(), 2u);
}

TEST_F(AgesTest, TheShownAgeIsStoredUnderItsKey)
{
    Load();
    EXPECT_EQ(TheAges().GetLastShownAgeType(), AgeType::Archean);
    TheAges().SetAge(AgeType::Kambr);
    EXPECT_EQ(TheAges().GetLastShownAgeType(), AgeType::Archean); // cached
    TheAges().SaveCurrentAgeAsShown();
    EXPECT_EQ(TheAges().GetLastShownAgeType(), AgeType::Kambr);
    EXPECT_EQ(GameManager::PlayerData()->Load<int>(Ages::SHOWN_AGE_TYPE_KEY, 0), static_cast<int>(AgeType::Kambr));
}

} // namespace QuorlinLogic::Testing
