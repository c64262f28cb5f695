// The tutorial: steps sorted by id, moved one at a time on the game's events, finished past the
// last one; the version check; analytics once per device; no stacked handlers after reloads.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/IAnalizer.hpp"
#include "logic/core/BigBangFixture.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/TutorialManager.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/IncomeObject.hpp"
#include "logic/economy/IncomeObjects.hpp"
#include "logic/economy/Pocket.hpp"

namespace QuorlinLogic::Testing {
namespace {

// Drives the tutorial through real game events and checks the step number, the steps announced and
// the analytics names sent. The fixture registers a recording analytics sink and a step listener
// before a save is loaded, so that what the start itself emits is caught too. LoadAndStart then
// loads a save, lets the version check decide whether the tutorial is already over, and starts it
// only if not. From there the tests change Jules, the big bang count or owned objects, and the
// matching event makes the manager test the current step's goal. Sink, listener and manager
// handlers hang on process-wide state, so TearDown detaches them.
class RecordingAnalizer : public Harrowby::IAnalizer {
public:
    std::vector<std::string> OnlyFirst;

    void Initialize() override { }
    void SendTransaction(const std::string&, double, const std::string&, const std::string&) override { }
    void SendEvent(const std::string& name, bool onlyFirst) override
    {
        if (onlyFirst)
            OnlyFirst.push_back(name);
    }
    void SendEvent(const std::string&, const std::map<std::string, Harrowby::AnalyticsValue>&) override { }
    void SendEvent(const std::string&, const std::string&, double) override { }
    void SendEvent(const std::string&, const std::string&, float) override { }
    void SendEvent(const std::string&, const std::string&, const std::string&) override { }
    void SetUserProperty(const std::string&, const std::string&) override { }
    void SetupUserSpecifics() override { }
    void SendSpendVirtualCurrencyEvent(const std::string&, double) override { }
    void SendEarnVirtualCurrencyEvent(const std::string&, double) override { }
};

// Steps with ids 5, 2, 9 needing 100, 0 and 0 Jules; the last also one big bang.
std::string TutorialSave(int playedVersion, int step = 0)
{
    // The defaults matter to the tests: a played version of 4 equals the config's TutorialVersion
    // and lets the tutorial run, 0 stands for a player who never started one, and 3 is a different
    // version. The ids are out of order on purpose, so that position 0 has to be id 2 after
    // sorting.
    return std::string(R"({"Version":3,"Player":{"PlayedTutorialVersion":)") + std::to_string(playedVersion)
        + R"(,"TutorialStep":)" + std::to_string(step) + R"(},
        "Config":{"Version":2,"TutorialVersion":4},
        "TutorialSteps":[{"Id":5,"BasicCurrencyAmount":100},{"Id":2},{"Id":9,"NumbersOfBigBangsDone":1}],
        "IterationData":{"JulesNew":0,"WattsNew":0,"CurrentAgeType":1,"SaveTimeStamp":1699920000}})";
}

class TutorialTest : public BigBangFixture {
protected:
    std::shared_ptr<RecordingAnalizer> Analytics = std::make_shared<RecordingAnalizer>();
    std::vector<int> StepsRaised;

    void SetUp() override
    {
        BigBangFixture::SetUp();
        GameManager::RegisterAnalizer(Analytics);
        // The handler writes into this fixture through the captured pointer, so it has to be
        // removed under the same key before the fixture is destroyed.
        GameManager::EventManager().OnTutorialStepChanged.Add(this, [this](int step) { StepsRaised.push_back(step); });
    }

    void TearDown() override
    {
        // The manager outlives the test, so its handlers come off before the base class takes the
        // game down; otherwise a later test's events could still move this tutorial.
        GameManager::TutorialManager().UnregisterEvents();
        GameManager::EventManager().OnTutorialStepChanged.Remove(this);
        GameManager::RegisterAnalizer(nullptr);
        BigBangFixture::TearDown();
    }

    // As the client's loading steps do at every load.
    void LoadAndStart(const std::string& text)
    {
        LoadAndPlay(text);
        TutorialManager& tutorial = GameManager::TutorialManager();
        tutorial.ValidateVersion();
        // Asked only after ValidateVersion, because that call can itself finish the tutorial when
        // the versions differ.
        if (!TutorialManager::IsFinished())
            tutorial.TryStartTutorial();
    }
};

TEST_F(TutorialTest, AScriptedRunGoesFromTheFirstStepToFinishedOneStepPerEvent)
{
    LoadAndStart(TutorialSave(0));
    TutorialManager& tutorial = GameManager::TutorialManager();
    ASSERT_EQ(tutorial.Steps().size(), 3u);
    // GetStepByNumber takes a position in the sorted list and not an id: ids 5, 2, 9 become 2, 5,
    // 9, so number 0 gives id 2 and number 2 gives id 9.
    EXPECT_EQ(tutorial.GetStepByNumber(0)->Id, 2);
    EXPECT_EQ(tutorial.GetStepByNumber(2)->Id, 9);
    EXPECT_EQ(GameManager::Player()->PlayedTutorialVersion, 4);

    Currency& jules = GameManager::Pocket().Jules();
    jules.AddSingle(99, true, false); // step 0 (id 2) has no goal: one move, not two
    EXPECT_EQ(TutorialManager::CurrentStep(), 1);
    jules.AddSingle(0.4, true, false); // 99 Jules, below the 100 of id 5
    EXPECT_EQ(TutorialManager::CurrentStep(), 1);
    // This brings the wallet to the 100 that id 5 asks for, so the check run by this very addition
    // moves the step to 2.
    jules.AddSingle(1, true, false);
    EXPECT_EQ(TutorialManager::CurrentStep(), 2);

    // The event alone is not enough: the goal is read from the player's NumberOfDoneBigBangs,
    // which is still 0 here. Once the count is 1, the same event finishes the tutorial.
    GameManager::EventManager().OnBigBangDone.Invoke(); // id 9 needs one big bang made
    EXPECT_EQ(TutorialManager::CurrentStep(), 2);
    GameManager::Player()->NumberOfDoneBigBangs = 1;
    GameManager::EventManager().OnBigBangDone.Invoke();
    EXPECT_TRUE(TutorialManager::IsFinished());
    EXPECT_EQ(TutorialManager::CurrentStep(), 3);
    EXPECT_EQ(tutorial.GetCurrentStep(), nullptr);
    // The start announces 0 and each move announces the new number, including 3, which lies one
    // past the last step and has no step record behind it.
    EXPECT_EQ(StepsRaised, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(
        Analytics->OnlyFirst, (std::vector<std::string>{"tutorial_begin", "TutorialFinished", "tutorial_complete"}));

    jules.AddSingle(1, true, false);
    EXPECT_EQ(TutorialManager::CurrentStep(), 3) << "nothing moves once finished";
}

TEST_F(TutorialTest, AStepWithARequirementWaitsForItAndItsHelpersReadFromTheData)
{
    // Step 1 needs the 5 Jules held and 3 of income object 1; its overlay lights up that object.
    LoadAndStart(R"({"Version":3,"Player":{},"Config":{"Version":2,"TutorialVersion":1},
        "IncomeObjects":{"1":{"Id":1,"InitialObjectCost":1,"CostModifierPerAmount":1}},
        "TutorialSteps":[{"Id":1,"BasicCurrencyAmount":5,"Requirement":{"RequiredIncomeObjects":{"1":3}},
          "HelpersSetup":{"IsFirstArrowActive":true,"FirstMarkerPosition":7,"IncomeObjectHelpers":[
            {"IncomeObjectTargetId":1,"IsIncomeObjectLightUpEnabled":true,"IncomeObjectNeededQuantity":3}]}},
          {"Id":2,"BasicCurrencyAmount":1000}],
        "IterationData":{"JulesNew":0,"WattsNew":0,"CurrentAgeType":1,"SaveTimeStamp":1699920000}})");
    TutorialManager& tutorial = GameManager::TutorialManager();
    const auto step = tutorial.GetCurrentStep();
    ASSERT_NE(step, nullptr);
    ASSERT_NE(step->HelpersSetup, nullptr);
    EXPECT_EQ(step->HelpersSetup->FirstMarkerPosition, TutorialMarkers::ReserachArrow);
    ASSERT_EQ(step->HelpersSetup->IncomeObjectHelpers.size(), 1u);
    EXPECT_EQ(step->HelpersSetup->IncomeObjectHelpers[0].IncomeObjectNeededQuantity, 3);
    EXPECT_EQ(tutorial.GetStepByNumber(1)->HelpersSetup, nullptr) << "a step without helpers holds none";

    // 10 Jules cover the 5 of the goal, so the requirement of 3 objects is all that holds the step
    // back.
    GameManager::Pocket().Jules().AddSingle(10, true, false);
    EXPECT_EQ(TutorialManager::CurrentStep(), 0) << "the Jules are held, the objects are not owned";
    // Writing Amount directly does not go through a purchase, so the test raises the event by hand
    // to have the step checked again. The following step wants 1000 Jules, which keeps the run at
    // 1.
    GameManager::IncomeObjects().GetById(1)->Amount = 3;
    GameManager::EventManager().OnIncomeStateChanged.Invoke();
    EXPECT_EQ(TutorialManager::CurrentStep(), 1);
}

TEST_F(TutorialTest, RepeatedStartsAfterReloadsNeverStackTheStepCheck)
{
    LoadAndStart(TutorialSave(0));
    LoadAndStart(TutorialSave(4));
    LoadAndStart(TutorialSave(4));
    // 500 Jules would satisfy both the goalless first step and the 100 of the second. One check
    // moves 0 to 1 and stops; a second handler left over from an earlier load would run again on
    // the same event and reach 2.
    GameManager::Pocket().Jules().AddSingle(500, true, false);
    EXPECT_EQ(TutorialManager::CurrentStep(), 1) << "one check per event, however often it was started";
}

TEST_F(TutorialTest, AnotherPlayedVersionIsFinishedAtLoadAndNeverStartedIsNot)
{
    LoadAndStart(TutorialSave(0));
    EXPECT_FALSE(TutorialManager::IsFinished());

    Analytics->OnlyFirst.clear();
    // Played version 3 against the config's 4 ends the tutorial during validation, so no
    // "tutorial_begin" is sent. The last number announced is 1, the step held in the save, and not
    // a number past the end.
    LoadAndStart(TutorialSave(3, 1));
    EXPECT_TRUE(TutorialManager::IsFinished());
    EXPECT_EQ(Analytics->OnlyFirst, (std::vector<std::string>{"TutorialFinished", "tutorial_complete"}));
    EXPECT_EQ(StepsRaised.back(), 1);
}

TEST_F(TutorialTest, MissingStepsAndRecordsAreReported)
{
    LoadAndStart(R"({"Version":3,"Player":{},"Config":{"Version":2},"IterationData":{"SaveTimeStamp":1699920000}})");
    GameManager::TutorialManager().UpdateTutorialSteps();
    EXPECT_TRUE(Log.Has(Platform::LogLevel::Warning, "There is no tutorial defined"));
    EXPECT_TRUE(
        Log.Has(Platform::LogLevel::Warning, "Can't get current tutorial step even if tutorial is not finished"));
    // A null save has to end in a logged error and a normal return, not in a dereference.
    GameManager::TutorialManager().Initialize(nullptr);
    EXPECT_TRUE(Log.Has(Platform::LogLevel::Error, "Given save is null in tutorial manager"));
}

} // namespace
} // namespace QuorlinLogic::Testing
