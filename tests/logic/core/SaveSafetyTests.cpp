// What the facade does with a loaded save that is damaged in part: amounts below 0 read as 0, and
// a record a manager cannot take is skipped, the others kept, and its section reported.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/JsonSerializer.hpp"
#include "logic/core/GameSave.hpp"
#include "logic/economy/EconomyFixture.hpp"
#include "logic/support/LogCapture.hpp"

namespace QuorlinLogic::Testing {
namespace {

class SaveSafetyTest : public EconomyFixture { };

// Damages one amount at a time, loads, and reads the amount back from the same save record. The
// correction must therefore be made in the record itself, not merely in the managers built from
// it.
TEST_F(SaveSafetyTest, AmountsBelowZeroReadAsZeroWithAWarning)
{
    struct Case {
        // Serves as the trace and as the text the warning has to contain, so it must match the
        // logged path, including the item or object number.
        const char* Name;
        std::function<void(GameSave&)> Damage;
        std::function<double(const GameSave&)> Read;
    };
    const Case cases[] = {
        {"IterationData.JulesNew", [](GameSave& s) { s.IterationData->JulesNew = -5; },
            [](const GameSave& s) { return s.IterationData->JulesNew; }},
        {"IterationData.WattsNew", [](GameSave& s) { s.IterationData->WattsNew = -0.5; },
            [](const GameSave& s) { return s.IterationData->WattsNew; }},
        {"Player.Premium", [](GameSave& s) { s.Player->Premium = -30; },
            [](const GameSave& s) { return static_cast<double>(s.Player->Premium); }},
        {"Player.Experience", [](GameSave& s) { s.Player->Experience = -1e9; },
            [](const GameSave& s) { return s.Player->Experience; }},
        {"Player.SaveAbleInventory.7",
            [](GameSave& s) {
                // A new inventory is put in place first, so the case does not depend on the player
                // already having one.
                s.Player->SaveAbleInventory = std::make_shared<Inventory>();
                s.Player->SaveAbleInventory->ItemIdToAmount = std::map<int, double>{{7, -2}};
            },
            [](const GameSave& s) { return s.Player->SaveAbleInventory->ItemIdToAmount->at(7); }},
        {"IncomeObjects.1.Amount", [](GameSave& s) { (*s.IncomeObjects)[1]->Amount = -4; },
            [](const GameSave& s) { return static_cast<double>(s.IncomeObjects->at(1)->Amount); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Object 1 must exist before the damage: the last case reaches it through operator[],
        // which would insert a null pointer for a missing key.
        AddObject(1, 1, 1, 3);
        c.Damage(*Save);
        // Created before the load so that its warnings are caught, and anew for each case.
        LogCapture log;
        Load();
        EXPECT_EQ(c.Read(*Save), 0);
        EXPECT_TRUE(log.Has(Platform::LogLevel::Warning, c.Name)) << "the warning names the amount";
        // Raising an amount to 0 keeps the record, so it does not count as a refused section.
        EXPECT_TRUE(GameManager::RefusedSaveSections().empty());
    }
    // Looks at the manager's side too: the pocket holds the corrected amount.
    EXPECT_EQ(GameManager::Pocket().Jules().Amount(), 0);
}

// Two objects differ in whether their currency is known. The bad one must vanish without taking
// the good one along, and its section must be reported.
TEST_F(SaveSafetyTest, AnIncomeObjectOfAnUnknownCurrencyIsSkippedAndTheOthersKept)
{
    AddObject(1, 1, 1, 12);
    // The cast makes a currency value that the income object manager refuses.
    AddObject(2, 1, 1, 5)->IncomeCurrencyType = static_cast<CurrencyType>(9);
    LogCapture log;
    Load();
    ASSERT_NE(GameManager::IncomeObjects().GetById(1), nullptr);
    EXPECT_EQ(GameManager::IncomeObjects().GetById(1)->Amount, 12);
    EXPECT_EQ(GameManager::IncomeObjects().GetById(2), nullptr);
    EXPECT_TRUE(log.Has(Platform::LogLevel::Error, "income object 2"));
    // Compares the whole list, so the section must appear once and no other with it.
    EXPECT_EQ(GameManager::RefusedSaveSections(), (std::vector<std::string>{"IncomeObjects"}));

    // The save written next holds what was taken; the facade reported what it leaves out.
    std::optional<std::string> text = GameManager::SaveGame(true);
    ASSERT_TRUE(text);
    GameSave written;
    ASSERT_TRUE(Harrowby::JsonSerializer().TryDeserialize(*text, written));
    ASSERT_TRUE(written.IncomeObjects);
    // One entry shows that the skipped object is absent from the text, not written as null.
    EXPECT_EQ(written.IncomeObjects->size(), 1u);
    EXPECT_EQ(written.IncomeObjects->at(1)->Amount, 12);

    // A load of a sound save starts with no refusals.
    Save->IncomeObjects->erase(2);
    // The second load follows a refusal in the same test, so the list has to be cleared by loading
    // rather than added to.
    Load();
    EXPECT_TRUE(GameManager::RefusedSaveSections().empty());
}

} // namespace
} // namespace QuorlinLogic::Testing
