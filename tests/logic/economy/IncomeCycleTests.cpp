// Production cycles: whole cycles paid per tick, cycle times, the automatic creation and the one
// "advanced-to" mark that every caller moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "logic/economy/EconomyFixture.hpp"
#include "logic/support/LogCapture.hpp"

namespace QuorlinLogic {
namespace {

using Platform::LogLevel;

class IncomeCycles : public Testing::EconomyFixture { };

TEST_F(IncomeCycles, IncomePerCycleAndPerSecond)
{
    auto object = AddObject(1, 5, 1.5f, 3);
    object->CurrentIncomeModifier = 2;
    Load();
    EXPECT_EQ(object->AmountToGet(), 45);
    EXPECT_EQ(object->TotalAmountToGet(false, nullptr), 45);
    EXPECT_EQ(object->IncomePerSecond(false), 30);
}

TEST_F(IncomeCycles, ALongTickPaysTheWholeCyclesAndCarriesTheRest)
{
    auto object = AddObject(1, 10, 1, 1);
    double reported = 0;
    object->AddListener([&](double added) { reported += added; });
    Load();
    Jules().Initialize(0);

    ThePocket().Update(2.7);
    EXPECT_EQ(Jules().Amount(), 20); // two cycles at once
    EXPECT_EQ(reported, 20);
    EXPECT_NEAR(object->Progress(), 0.7, 1e-6); // the rest runs on in the next cycle
    ThePocket().Update(0.2);
    EXPECT_EQ(Jules().Amount(), 20);
    ThePocket().Update(0.1); // the carried 0.7 and these 0.3 make the cycle
    EXPECT_EQ(Jules().Amount(), 30);
    ThePocket().Update(0.5);
    EXPECT_EQ(Jules().Amount(), 30);
}

TEST_F(IncomeCycles, AnObjectNotOwnedDoesNotAdvance)
{
    auto object = AddObject(1, 10, 1, 0);
    Load();
    ThePocket().Update(5);
    object->Amount = 1;
    EXPECT_FLOAT_EQ(object->Progress(), 0);
    Testing::LogCapture log;
    ThePocket().Update(-3); // a clock that went back counts as no time
    EXPECT_FLOAT_EQ(object->Progress(), 0);
    EXPECT_TRUE(log.Has(LogLevel::Info, "Difference is smaller than 0"));
}

TEST_F(IncomeCycles, CycleTimeLimits)
{
    ReachLevel(4);
    TheConfig().ModifierPerEnhanceStep = 0.95f;
    auto enhanced = AddObject(1, 1, 5, 1);
    enhanced->EnhanceSteps = std::vector<int>{1, 2};
    enhanced->EnhanceStep = 1;
    auto shortOne = AddObject(2, 1, 0.3f, 1);
    auto broken = AddObject(3, 1, 0, 1);
    Load();
    EXPECT_FLOAT_EQ(enhanced->GetTimeForIncome(), 0.5f);
    Testing::LogCapture log;
    EXPECT_FLOAT_EQ(shortOne->GetTimeForIncome(), 0.3f);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "seconds are much bigger then time for income"));
    // A record without a cycle time runs on the default 1 s rather than dividing by zero.
    EXPECT_FLOAT_EQ(broken->GetTimeForIncome(), 1.0f);
}

TEST_F(IncomeCycles, AutomaticCreationAddsWholeObjectsAndTheWattsOfOne)
{
    auto object = AddObject(1, 1, 1, 2, 10, 1.1f, 7);
    object->IsAutomaticalyCreated = true;
    object->SecondsBetweenOneCreation = 10;
    object->LastCreationTimestamp = Now - 37;
    Load();
    int created = 0;
    object->AddListenerOnIncomeObjectCreated([&] { ++created; });
    ThePocket().Watts().Initialize(0);

    GameManager::IncomeObjects().TickAutomatickCreation();
    EXPECT_EQ(object->Amount, 5); // 3.7 objects: 3
    EXPECT_EQ(ThePocket().Watts().Amount(), 7);
    EXPECT_EQ(object->LastCreationTimestamp, Now);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(ThePlayer().BoughtIncomeObjects, 0u);

    // A long absence creates no more than the offline cap allows (3600 s: 360 objects).
    object->LastCreationTimestamp = Now - 100000;
    GameManager::IncomeObjects().TickAutomatickCreation();
    EXPECT_EQ(object->Amount, 5 + 360);
}

TEST_F(IncomeCycles, IncomeIsCreditedOnceForAnySpan)
{
    AddObject(1, 10, 1, 1);
    Load();
    Jules().Initialize(0);
    GameManager::EnableUpdate();
    const double start = Now;

    Now = start + 2;
    ++Frame;
    GameManager::Update();
    // The income screen advances the pocket between two ticks.
    Now = start + 3;
    ++Frame;
    GameManager::UpdatePocket(Now);
    EXPECT_EQ(ThePocket().AdvancedTo(), start + 3);
    Now = start + 4;
    ++Frame;
    GameManager::Update();

    EXPECT_EQ(ThePocket().AdvancedTo(), start + 4);
    EXPECT_EQ(Jules().Amount(), 40); // four seconds, four cycles
    GameManager::ResetState();
}

TEST_F(IncomeCycles, ASpanPaysTheSameHoweverItIsStepped)
{
    // A 4 s cycle of 10 Jules over 61.5 s: 15 cycles, whatever the steps.
    struct Case {
        const char* Name;
        double Step;
    };
    const Case cases[] = {{"one step", 61.5}, {"ticks of 0.1 s", 0.1}, {"frames at 60 fps", 1.0 / 60.0},
        {"frames at 20 fps", 0.05}, {"uneven 0.37 s", 0.37}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto object = AddObject(1, 10, 4, 1);
        Load();
        Jules().Initialize(0);
        double elapsed = 0;
        while (elapsed < 61.5 - 1e-9) {
            const double step = std::min(c.Step, 61.5 - elapsed);
            ThePocket().Update(step);
            elapsed += step;
        }
        EXPECT_EQ(Jules().Amount(), 15 * 40);
        EXPECT_NEAR(object->Progress(), 1.5 / 4.0, 1e-6);
        GameManager::ResetState();
    }
}

} // namespace
} // namespace QuorlinLogic
