// Researches: starting on the device clock, finishing on the tick with each effect applied once,
// finishing early (gems, ticket, video), cancelling, and merging newer game data.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "logic/core/ILanguage.hpp"
#include "logic/core/IterationData.hpp"
#include "logic/economy/ResearchFixture.hpp"
#include "logic/support/LogCapture.hpp"

namespace QuorlinLogic::Testing {
namespace {

// Checks the life of a research from Start to its effect. Tests add researches to the save, call
// Load, set the purse and start them; time then passes through Frame, which also ticks, or through
// Advance, which moves only the clock and leaves EvaluateFinished to the test. A research counts
// as invented as soon as its time is over, but its effects, events and player count come from the
// evaluation, which applies them once. The later tests cover new game data, links between
// researches and the look an object takes from them.
class ResearchTest : public ResearchFixture { };

// Marks a translated key as "<KEY>".
class BracketLanguage : public ILanguage {
public:
    std::string Get(const std::string& tag, const std::vector<std::string>&) override { return "<" + tag + ">"; }
};

// One rung of the price ladder: the seconds left on a running research and the gems that finishing
// it now must cost.
struct AccelerationCase {
    double SecondsLeft;
    std::int64_t Gems;
};

class AccelerationPrice : public ResearchFixture, public ::testing::WithParamInterface<AccelerationCase> { };

} // namespace

TEST_P(AccelerationPrice, FollowsTheTimeLadderOfTheWholeSecondsLeft)
{
    // The start and the duration are written directly instead of calling Start, so the seconds
    // left equal the parameter exactly and the 10 s given to AddResearch do not count.
    auto research = AddResearch(1, 0, 10);
    Load();
    research->InventionStartTimestamp = Now;
    research->CalculatedInventionTime = GetParam().SecondsLeft;
    EXPECT_EQ(research->CurrentAccelerationCost(), GetParam().Gems);
}

// Fractions of a second are dropped, so 59.9 costs the same as 59. The ladder flattens with time:
// the first half hour comes to 30 gems, the second adds 15 and the next full hour adds 20. One
// second past a rung, as in 1801 and 3601, does not yet raise the price.
INSTANTIATE_TEST_SUITE_P(Ladder, AccelerationPrice,
    ::testing::Values(AccelerationCase{59, 1}, AccelerationCase{59.9, 1}, AccelerationCase{1800, 30},
        AccelerationCase{1801, 30}, AccelerationCase{3600, 45}, AccelerationCase{3601, 45},
        AccelerationCase{7200, 65}));

// Start charges at once, 150 - 100 = 50, and raises none of the recorded events. The research
// event comes before the income event when the tick applies the finished research.
TEST_F(ResearchTest, AStartedResearchFinishesOnTheTickAfterItsTimeAndAppliesItsEffectOnce)
{
    auto object = AddObject(1, 10, 1, 1);
    auto research = AddResearch(1, 100, 10, 1, 2.0);
    Load();
    GameManager::EnableUpdate();
    Jules().Initialize(150);

    ASSERT_TRUE(research->Start());
    EXPECT_DOUBLE_EQ(Jules().Amount(), 50);
    EXPECT_DOUBLE_EQ(research->CalculatedInventionTime, 10);
    EXPECT_TRUE(TheResearches().IsInventing());

    for (int i = 0; i < 9; ++i)
        Frame(1);
    EXPECT_TRUE(research->IsInProgress());
    EXPECT_DOUBLE_EQ(object->CurrentIncomeModifier, 1);
    EXPECT_TRUE(Events.empty());

    // The clock now stands 12 s after the start, past the 10 s duration.
    Frame(1.5);
    Frame(1.5);
    EXPECT_TRUE(research->IsInvented());
    EXPECT_DOUBLE_EQ(object->CurrentIncomeModifier, 2);
    EXPECT_EQ(GameManager::IterationData()->LastResearchIdForIncomeObject(1), 1);
    EXPECT_EQ(TheResearches().GetLastResearchForIncomeObject(1), research);
    EXPECT_EQ(ThePlayer().NumberOfResearches, 1u);
    EXPECT_EQ(Events, (std::vector<std::string>{"Researches", "Income"}));

    // Further ticks and a direct evaluation find the research marked as applied. Without that mark
    // the modifier would double again, from 2 to 4.
    for (int i = 0; i < 3; ++i)
        Frame(1.1);
    TheResearches().EvaluateFinished();
    EXPECT_DOUBLE_EQ(object->CurrentIncomeModifier, 2);
    EXPECT_EQ(ThePlayer().NumberOfResearches, 1u);
    EXPECT_EQ(Events.size(), 2u);
}

// Two successful starts at 10 each leave 80, so the refused second research and the repeated start
// of the first took nothing.
TEST_F(ResearchTest, OnlyOneResearchRunsAtATimeButAnAgeMayRunBesideIt)
{
    auto first = AddResearch(1, 10, 100);
    auto second = AddResearch(2, 10, 100);
    auto age = AddAge(50, AgeType::Proterozoik, 10, 100);
    Load();
    Jules().Initialize(100);

    ASSERT_TRUE(first->Start());
    EXPECT_FALSE(second->Start());
    EXPECT_FALSE(first->Start());
    EXPECT_TRUE(age->Start());
    EXPECT_DOUBLE_EQ(Jules().Amount(), 80);
}

TEST_F(ResearchTest, TheRunningResearchIsFoundWhicheverRunsAndNotOnceTheCatalogueNoLongerHoldsIt)
{
    // The ids have gaps, so a lookup has to go by id and not by position: 5 is found and 4 is not.
    auto first = AddResearch(1, 0, 10);
    auto second = AddResearch(5, 0, 10);
    auto third = AddResearch(9, 0, 10);
    Load();
    Researches& researches = TheResearches();
    EXPECT_FALSE(researches.IsInventing());
    EXPECT_EQ(researches.GetById(5), second);
    EXPECT_EQ(researches.GetById(4), nullptr);

    ASSERT_TRUE(third->Start());
    EXPECT_TRUE(researches.IsInventing());
    EXPECT_EQ(researches.GetCurrentlyInvented(), third);
    // Only the clock moves here, with no tick and no evaluation. The slot is free as soon as the
    // 10 s are over, so the next research can start before the finished one has been applied.
    Advance(11);
    EXPECT_FALSE(researches.IsInventing());
    ASSERT_TRUE(first->Start());
    EXPECT_TRUE(researches.IsInventing());
    EXPECT_EQ(researches.GetCurrentlyInvented(), first);
    first->CancelResearch();
    EXPECT_FALSE(researches.IsInventing());

    // A new catalogue without the running research: it runs on where it is still held, not here.
    ASSERT_TRUE(second->Start());
    EXPECT_TRUE(researches.IsInventing());
    // The second entry is the research with id 5. The test's own pointer keeps it alive after the
    // save drops it, so it can still be asked for its progress.
    Save->Researches->erase(Save->Researches->begin() + 1);
    Load();
    EXPECT_TRUE(second->IsInProgress());
    EXPECT_FALSE(researches.IsInventing());
    EXPECT_EQ(researches.GetCurrentlyInvented(), nullptr);
    EXPECT_EQ(researches.GetById(5), nullptr);
    EXPECT_TRUE(researches.AreInvented(std::vector<int>{9}));
    // A required id that the catalogue does not hold counts as not invented, so one such id makes
    // the whole list fail.
    EXPECT_FALSE(researches.AreInvented(std::vector<int>{9, 5}));
}

// The evaluation walks the catalogue in order and raises its event while still walking. A handler
// that finishes other researches at that moment affects only those the walk has yet to reach.
TEST_F(ResearchTest, AResearchAHandlerFinishesDuringTheEvaluationIsAppliedInItWhenItComesLater)
{
    auto before = AddResearch(1, 0, 100);
    auto due = AddResearch(2, 0, 10);
    auto after = AddResearch(3, 0, 100);
    Load();
    ASSERT_TRUE(due->Start());
    Advance(11);
    bool finishOthers = true;
    // The address of the local flag serves as the subscriber key, because the fixture has already
    // subscribed to this event with its own pointer. The exchange lets the handler act once,
    // although applying the later researches raises the event again.
    GameManager::EventManager().OnResearchesStateChanged.Add(&finishOthers, [&] {
        if (!std::exchange(finishOthers, false))
            return;
        before->InventionStartTimestamp = 1;
        after->InventionStartTimestamp = 1;
    });

    TheResearches().EvaluateFinished();
    EXPECT_TRUE(due->IsDTMarked);
    EXPECT_TRUE(after->IsDTMarked);
    EXPECT_FALSE(before->IsDTMarked); // passed already: the next evaluation applies it
    EXPECT_EQ(ThePlayer().NumberOfResearches, 2u);
    TheResearches().EvaluateFinished();
    EXPECT_TRUE(before->IsDTMarked);
    EXPECT_EQ(ThePlayer().NumberOfResearches, 3u);
    TheResearches().EvaluateFinished();
    EXPECT_EQ(ThePlayer().NumberOfResearches, 3u);
    GameManager::EventManager().OnResearchesStateChanged.Remove(&finishOthers);
}

// Each research fails for one reason: the first is affordable but requires research 2, which is
// not finished, and the second has no requirement but costs 500 against 100 held.
TEST_F(ResearchTest, AStartNeedsThePriceAndTheRequirementsAndSpendsNothingWhenRefused)
{
    auto locked = AddResearch(1, 10, 100);
    locked->Requirements.RequiredResearches = {2};
    auto expensive = AddResearch(2, 500, 100);
    Load();
    Jules().Initialize(100);

    EXPECT_FALSE(locked->Start());
    EXPECT_FALSE(expensive->Start());
    EXPECT_DOUBLE_EQ(Jules().Amount(), 100);
    EXPECT_FALSE(locked->IsStarted());
    EXPECT_FALSE(expensive->IsStarted());
}

TEST_F(ResearchTest, TheStartAndAccelerateQueriesAnswerTheSilentRefusalsOfTheActions)
{
    auto locked = AddResearch(1, 10, 100);
    locked->Requirements.RequiredResearches = {2};
    auto expensive = AddResearch(2, 500, 100);
    auto running = AddResearch(3, 10, 600);
    auto waiting = AddResearch(4, 10, 100);
    Load();
    // During the tutorial accelerating is free, so the row with too few gems would not be refused
    // without this.
    FinishTutorial();
    Jules().Initialize(100);
    // Starting costs 10 of the 100 Jules. The 90 left are checked after each row to show that a
    // refused action spends nothing.
    ASSERT_TRUE(running->Start());
    Gems().Initialize(9); // 600 s cost 10 gems
    Alerts->Shown.clear();

    struct Case {
        const char* Name;
        std::shared_ptr<Research> Subject;
        bool Accelerate;
    };
    const Case cases[] = {
        {"requirements not met", locked, false},
        {"the Jules short", expensive, false},
        {"started already", running, false},
        {"another research runs", waiting, false},
        {"accelerating one not started", waiting, true},
        {"accelerating with the gems short", running, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const Refused refusal = c.Accelerate ? c.Subject->AccelerateRefusal() : c.Subject->StartRefusal();
        ASSERT_TRUE(refusal);
        EXPECT_EQ(*refusal, Refusal::Silent());
        EXPECT_FALSE(c.Accelerate ? c.Subject->Accelerate() : c.Subject->Start());
        EXPECT_TRUE(Alerts->Shown.empty());
        EXPECT_DOUBLE_EQ(Jules().Amount(), 90);
        EXPECT_DOUBLE_EQ(Gems().Amount(), 9);
    }

    // Allowed once the gems cover it; after it finishes the next one may start.
    Gems().Initialize(10);
    EXPECT_FALSE(running->AccelerateRefusal());
    ASSERT_TRUE(running->Accelerate());
    EXPECT_FALSE(waiting->StartRefusal());
    EXPECT_TRUE(waiting->Start());
}

// The modifiers of both skills add up to 15 s and are subtracted, not taken as a percentage: 100 -
// 15 = 85. For the short one 10 - 15 would be negative, so the minimum of 2 applies. Before the
// start, SecondsLeft already answers the shortened duration, and Start stores that same value.
TEST_F(ResearchTest, TheSkillCutIsAbsoluteAndNeverLeavesLessThanTwoSeconds)
{
    AddSkill(1, SkillType::ResearchTimeModifier, 10, 1);
    AddSkill(2, SkillType::ResearchTimeModifier, 5, 2);
    auto longOne = AddResearch(1, 0, 100);
    auto shortOne = AddResearch(2, 0, 10);
    Load();

    EXPECT_DOUBLE_EQ(longOne->SecondsLeft(), 85);
    EXPECT_DOUBLE_EQ(shortOne->SecondsLeft(), 2);
    ASSERT_TRUE(shortOne->Start());
    EXPECT_DOUBLE_EQ(shortOne->CalculatedInventionTime, 2);
}

// Updates are not enabled and no frame runs, so the modifier of 3 right after the call shows that
// accelerating applies the effect itself instead of leaving it to the tick. The price is taken
// once, 25 - 10 = 15, and a finished research refuses to be accelerated.
TEST_F(ResearchTest, AcceleratingAfterTheTutorialChargesTheGemsAndFinishesAtOnce)
{
    auto object = AddObject(1, 10, 1, 1);
    auto research = AddResearch(1, 0, 600, 1, 3.0);
    Load();
    FinishTutorial();
    ASSERT_TRUE(research->Start());

    Gems().Initialize(9);
    EXPECT_FALSE(research->Accelerate()); // 600 s cost 10 gems
    EXPECT_TRUE(research->IsInProgress());
    EXPECT_DOUBLE_EQ(Gems().Amount(), 9);

    Gems().Initialize(25);
    ASSERT_TRUE(research->Accelerate());
    EXPECT_DOUBLE_EQ(Gems().Amount(), 15);
    EXPECT_TRUE(research->IsInvented());
    EXPECT_DOUBLE_EQ(object->CurrentIncomeModifier, 3);
    EXPECT_FALSE(research->Accelerate());
}

TEST_F(ResearchTest, InTheTutorialAcceleratingIsFreeButOnlyForAResearchInProgress)
{
    auto research = AddResearch(1, 0, 600);
    Load();
    FinishTutorial(false);
    Gems().Initialize(0);

    // Having no price does not lift the condition that the research is running; otherwise a
    // research could be finished without ever being started or paid for.
    EXPECT_FALSE(research->Accelerate());
    EXPECT_FALSE(research->IsStarted());

    ASSERT_TRUE(research->Start());
    EXPECT_TRUE(research->Accelerate());
    EXPECT_TRUE(research->IsInvented());
    EXPECT_EQ(ThePlayer().NumberOfResearches, 1u);
}

// The limit lies between 4 s and 5 s. A ticket replaces only the waiting, so the Jules price is
// still charged, 100 - 30 = 70, and the ticket is used up.
TEST_F(ResearchTest, AShortUnstartedResearchIsSkippedWithATicketAndItsPrice)
{
    auto four = AddResearch(1, 30, 4);
    auto five = AddResearch(2, 30, 5);
    Load();
    Jules().Initialize(100);
    GiveItem(TheConfig().TicketItemId, 1);

    EXPECT_FALSE(five->IsAbleToBeSkippedWithTicket());
    ASSERT_TRUE(four->IsAbleToBeSkippedWithTicket());
    four->InstantByTicket();
    EXPECT_TRUE(four->IsInvented());
    EXPECT_DOUBLE_EQ(Jules().Amount(), 70);
    EXPECT_FALSE(ThePlayer().GetInventory().IsEnough(TheConfig().TicketItemId, 1));

    // It is free, takes 3 s and a ticket is at hand, so the unfinished research 2 is the only
    // thing that can refuse it.
    auto locked = AddResearch(4, 0, 3);
    locked->Requirements.RequiredResearches = {2};
    GiveItem(TheConfig().TicketItemId, 1);
    EXPECT_FALSE(locked->IsAbleToBeSkippedWithTicket()); // its requirements are not met
    GiveItem(TheConfig().TicketItemId, 0);

    auto another = AddResearch(3, 30, 3);
    Load();
    Jules().Initialize(70);
    EXPECT_FALSE(another->IsAbleToBeSkippedWithTicket()); // no ticket left
    // Called although the query said no: the action checks for itself, so it neither starts the
    // research nor takes the 30 Jules.
    another->InstantByTicket();
    EXPECT_FALSE(another->IsStarted());
    EXPECT_DOUBLE_EQ(Jules().Amount(), 70);
}

TEST_F(ResearchTest, AWatchedVideoCutsTheTimeAndTheNextEvaluationFinishesIt)
{
    auto research = AddResearch(1, 0, 1000);
    Load();
    GameManager::EnableUpdate();
    ASSERT_TRUE(research->Start());

    // A video that was not watched to its reward changes nothing.
    research->AdWasViewed(false);
    EXPECT_TRUE(research->IsInProgress());
    // Only 1.2 s pass in the frames that follow, so the cut has to take at least 998.8 s off the
    // 1000.
    research->AdWasViewed(true);
    Frame(0.2);
    Frame(1.0);
    EXPECT_TRUE(research->IsInvented());
    EXPECT_EQ(ThePlayer().NumberOfResearches, 1u);
}

TEST_F(ResearchTest, AStartLaterThanNowReadsAsJustStartedAndFillsAsTimePasses)
{
    // The device clock set back below the start of a running research.
    auto research = AddResearch(1, 0, 100);
    Load();
    // Unbounded, the time left would read 600 s and the progress would be negative. Both are held
    // at the values of a research that has just begun.
    research->InventionStartTimestamp = Now + 500;
    research->CalculatedInventionTime = 100;
    EXPECT_TRUE(research->IsInProgress());
    EXPECT_DOUBLE_EQ(research->SecondsLeft(), 100) << "never more than its duration";
    EXPECT_FLOAT_EQ(research->GetProgress(), 0.0f);
    // With the start 25 s in the past the plain sum applies again: 100 - 25 = 75 s left and a
    // quarter done.
    research->InventionStartTimestamp = Now - 25;
    EXPECT_DOUBLE_EQ(research->SecondsLeft(), 75);
    EXPECT_NEAR(research->GetProgress(), 0.25f, 1e-4);
}

TEST_F(ResearchTest, CancellingStopsTheResearchWithoutReturningTheJules)
{
    auto research = AddResearch(1, 40, 100);
    Load();
    Jules().Initialize(100);
    ASSERT_TRUE(research->Start());
    research->CancelResearch();
    EXPECT_FALSE(research->IsStarted());
    EXPECT_FALSE(TheResearches().IsInventing());
    EXPECT_DOUBLE_EQ(Jules().Amount(), 60);
}

// The research is marked as applied even though 0.5 does not touch the modifier, so later
// evaluations do not take it up again. It is still remembered as the object's last research.
TEST_F(ResearchTest, AMultiplierBelowOneStillRecordsTheLastResearchButLeavesTheIncome)
{
    auto object = AddObject(1, 10, 1, 1);
    auto research = AddResearch(7, 0, 2, 1, 0.5);
    Load();
    ASSERT_TRUE(research->Start());
    Advance(3);
    TheResearches().EvaluateFinished();
    EXPECT_TRUE(research->HaveAddedModifier);
    EXPECT_DOUBLE_EQ(object->CurrentIncomeModifier, 1);
    EXPECT_EQ(GameManager::IterationData()->LastResearchIdForIncomeObject(1), 7);
}

TEST_F(ResearchTest, AMissingTargetIsReportedAndRetriedUntilItExists)
{
    // Target 9 is not in the save yet, and the research carries two effects for it: the multiplier
    // and the automatic creation.
    auto research = AddResearch(1, 0, 2, 9, 2.0);
    research->IncomeTargetWillBeAutomaticalyCreated = true;
    Load();
    ASSERT_TRUE(research->Start());
    Advance(3);
    {
        LogCapture log;
        TheResearches().EvaluateFinished();
        EXPECT_TRUE(log.Has(Platform::LogLevel::Error, "Didn't find potential income object by id: 9"));
    }
    // Both marks stay unset while the target is missing. They are what makes the next evaluation
    // try again; setting them early would lose the effects for good.
    EXPECT_FALSE(research->HaveAddedModifier);
    EXPECT_FALSE(research->HaveAddedAutomaticCreation);

    auto object = AddObject(9, 10, 1, 1);
    // Only the income objects are read again, not the whole game, so the finished research keeps
    // its state and finds the new target on the next evaluation.
    GameManager::IncomeObjects().Initialize(*Save);
    TheResearches().EvaluateFinished();
    EXPECT_DOUBLE_EQ(object->CurrentIncomeModifier, 2);
    EXPECT_TRUE(object->IsAutomaticalyCreated);
    // Automatic creation counts from the moment it is switched on, not from the time the research
    // ended.
    EXPECT_DOUBLE_EQ(object->LastCreationTimestamp, Now);
}

// The set of unlocked species may be absent, so it is asserted before it is searched. The last
// line checks the opposite lookup, from a specie to the research that unlocks it.
TEST_F(ResearchTest, FinishingUnlocksItsSpecieOnce)
{
    AddSpecie(3, CurrencyType::Basic, 0.1f);
    auto research = AddResearch(1, 0, 2);
    research->SpecieIdToUnlock = 3;
    Load();
    ASSERT_TRUE(research->Start());
    Advance(3);
    TheResearches().EvaluateFinished();
    ASSERT_TRUE(ThePlayer().UnlockedSpecies);
    EXPECT_TRUE(ThePlayer().UnlockedSpecies->contains(3));
    EXPECT_EQ(TheResearches().GetByUnlockedSPecieId(3), research);
}

// Matching goes by id. Research 1 stays the same object and takes the new name and cost while its
// start survives, research 2 is dropped, and research 3 is created.
TEST_F(ResearchTest, UpdatingModelsTwiceKeepsProgressAndDropsResearchesTheDataNoLongerHas)
{
    auto kept = AddResearch(1, 10, 100);
    AddResearch(2, 10, 100);
    Load();
    Jules().Initialize(10);
    ASSERT_TRUE(kept->Start());
    const double started = kept->InventionStartTimestamp;

    ModelList<Research> models = std::vector<std::shared_ptr<Research>>{};
    auto model = std::make_shared<Research>();
    model->Id = 1;
    model->Name = "NEW_NAME";
    model->InventionCost = 99;
    models->push_back(model);
    auto added = std::make_shared<Research>();
    added->Id = 3;
    models->push_back(added);

    TheResearches().UpdateModels(models);
    // The second call with the same models must change nothing: no duplicate entry for id 3 and no
    // lost progress for id 1.
    TheResearches().UpdateModels(models);
    EXPECT_EQ(TheResearches().GetById(1), kept);
    EXPECT_EQ(kept->Name, "NEW_NAME");
    EXPECT_DOUBLE_EQ(kept->InventionCost, 99);
    EXPECT_DOUBLE_EQ(kept->InventionStartTimestamp, started);
    EXPECT_EQ(TheResearches().GetById(2), nullptr);
    ASSERT_NE(TheResearches().GetById(3), nullptr);
    EXPECT_NE(TheResearches().GetById(3), added); // the game data's object is not shared
    EXPECT_EQ(TheResearches().GetAll().size(), 2u);
}

// A research with two requirements is reported and linked to neither of them, so the first lists
// only RESEARCH_2 and the second lists nothing. Each linked name is followed by a line break.
TEST_F(ResearchTest, OnlyASingleRequiredResearchLinksADependent)
{
    auto base = AddResearch(1, 0, 10);
    auto single = AddResearch(2, 0, 10);
    single->Requirements.RequiredResearches = {1};
    auto twice = AddResearch(3, 0, 10);
    twice->Requirements.RequiredResearches = {1, 2};
    // The capture has to exist before Load, because the links are made and the error is logged
    // while loading.
    LogCapture log;
    Load();
    EXPECT_TRUE(log.Has(Platform::LogLevel::Error, "Research: RESEARCH_3, got more then one required research"));
    EXPECT_EQ(base->GetUnlockedResearchInfo(), std::optional<std::string>("RESEARCH_2\n"));
    EXPECT_EQ(single->GetUnlockedResearchInfo(), std::nullopt);
}

TEST_F(ResearchTest, AnObjectShowsTheLookOfItsLastFinishedResearchAndItsDefaultsBefore)
{
    // The brackets show which texts pass through the language: the default name does, while the
    // default description appears without them and so is not translated.
    GameManager::RegisterLanguage(std::make_shared<BracketLanguage>());
    auto object = AddObject(1, 10, 1, 1);
    auto other = AddObject(2, 10, 1, 1);
    auto first = AddResearch(1, 0, 2, 1, 2.0);
    first->GraphicId = 11;
    first->IncomeObjectName = "CELL_NAME";
    first->IncomeObjectDescription = "CELL_DESC";
    auto second = AddResearch(2, 0, 2, 1, 2.0);
    second->GraphicId = 12;
    second->IncomeObjectName = "COLONY_NAME";
    second->IncomeObjectDescription = "COLONY_DESC";
    Load();

    struct Look {
        int Graphic;
        std::string Name, Description;
    };
    auto expectLook = [](const IncomeObject& incomeObject, const Look& look) {
        EXPECT_EQ(incomeObject.GetCurrentGraphicId(), look.Graphic);
        EXPECT_EQ(incomeObject.GetCurrentName(), look.Name);
        EXPECT_EQ(incomeObject.GetCurrentDescription(), look.Description);
    };
    expectLook(*object, {0, "<UNKNOWN>", "..."});

    // Both researches target object 1 and finish one after the other, so the second round also
    // checks that the newer look replaces the earlier one.
    for (const auto& research : {first, second}) {
        ASSERT_TRUE(research->Start());
        Advance(3);
        TheResearches().EvaluateFinished();
        SCOPED_TRACE(research->Id);
        expectLook(*object,
            {research->GraphicId, "<" + research->IncomeObjectName + ">",
                "<" + research->IncomeObjectDescription + ">"});
    }
    // An object no research was finished for keeps its defaults.
    expectLook(*other, {0, "<UNKNOWN>", "..."});
    // The language is registered globally, so it is taken out again before other tests ask for
    // texts.
    GameManager::RegisterLanguage(nullptr);
}

} // namespace QuorlinLogic::Testing
