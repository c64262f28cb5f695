// The save record, the configuration and the run state through the one JSON mapping.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/JsonSerializer.hpp"
#include "logic/core/GameSave.hpp"

namespace QuorlinLogic {
namespace {

// Each test reads or writes text through this one serializer; the records are local to each test.
class SaveRecordJson : public ::testing::Test {
protected:
    Harrowby::JsonSerializer Json;

    // Deserializes into a default-constructed value, so whatever the text leaves out shows the
    // constructor's default. A failed read is reported with the text but does not stop the test,
    // and the caller then gets the value as far as it was filled.
    template <class T> T Read(const std::string& text)
    {
        T value;
        EXPECT_TRUE(Json.TryDeserialize(text, value)) << text;
        return value;
    }
};

TEST_F(SaveRecordJson, ConfigMembersMissingFromTheTextKeepTheirDefaults)
{
    // Only three members given, one of them unknown; everything else keeps the constructor's value.
    const Config config = Read<Config>(R"({"Version":7,"PiggyBankModifier":0.5,"NoSuchMember":[1,2]})");

    // The given members are checked first, then those left out. An unknown member, even one
    // holding an array, must not make the read fail, because Read expects success.
    EXPECT_EQ(config.Version, 7);
    EXPECT_FLOAT_EQ(config.PiggyBankModifier, 0.5f);
    EXPECT_DOUBLE_EQ(config.MaxSecondsOffPassiveIncome, 3600);
    // An assertion rather than an expectation, since the next line dereferences the optional.
    ASSERT_TRUE(config.RemovedItemsIds.has_value());
    EXPECT_EQ(*config.RemovedItemsIds, std::vector<int>{118});
    EXPECT_EQ(config.ResearchWatchAdSecondsValue, 1800);
    EXPECT_EQ(config.AutoresearchItemId, 118);
    EXPECT_EQ(config.DailyTasksMaxProgress, 10000);
    EXPECT_FLOAT_EQ(config.ModifierPerEnhanceStep, 0.05f);
    EXPECT_FALSE(config.SkillTreeResetGemsCost.has_value());
    EXPECT_FALSE(config.AlwaysUnlockedAvatars.has_value());
    EXPECT_EQ(config.DailyTasksReward, nullptr);
}

// An optional list has three outcomes: an array replaces the default, an empty array gives a
// present but empty list, and null gives no list at all. The default {118} of RemovedItemsIds
// makes a replacement distinguishable from an append.
TEST_F(SaveRecordJson, ConfigListsTellNullFromEmptyAndReplaceTheDefault)
{
    const Config config = Read<Config>(R"({"RemovedItemsIds":[],"SkillTreeResetGemsCost":null,
        "AlwaysUnlockedAvatars":[4,5]})");
    ASSERT_TRUE(config.RemovedItemsIds.has_value());
    EXPECT_TRUE(config.RemovedItemsIds->empty()); // replaced, not appended to {118}
    EXPECT_FALSE(config.SkillTreeResetGemsCost.has_value());
    EXPECT_EQ(config.AlwaysUnlockedAvatars, (std::vector<int>{4, 5}));

    // Null has to clear the default {118}; leaving the member out would have kept it.
    const Config removed = Read<Config>(R"({"RemovedItemsIds":null})");
    EXPECT_FALSE(removed.RemovedItemsIds.has_value());
}

// Config and IterationData are pointers that stay null unless the text has them, while Player
// exists from construction. Code that takes a read save therefore has to test the first two before
// using them.
TEST_F(SaveRecordJson, SaveWithoutConfigOrIterationDataKeepsThemNone)
{
    const GameSave save = Read<GameSave>(R"({"Version":3,"Player":{"Experience":12.5}})");
    EXPECT_EQ(save.Version, 3);
    EXPECT_EQ(save.Config, nullptr);
    EXPECT_EQ(save.IterationData, nullptr);
    // Stops the test here if the player is null, because the next line reads through the pointer.
    ASSERT_NE(save.Player, nullptr);
    EXPECT_DOUBLE_EQ(save.Player->Experience, 12.5);
    EXPECT_FALSE(save.Quests.has_value());
    EXPECT_FALSE(save.CurrModifiers.has_value());

    // A fresh record holds an empty player; a text without a Player member keeps it.
    const GameSave empty = Read<GameSave>("{}");
    ASSERT_NE(empty.Player, nullptr);
    EXPECT_DOUBLE_EQ(empty.Player->Experience, 0);
}

// Builds a save touching the kinds of member the mapping handles: nested records, optional lists,
// sets, and maps keyed by numbers and by enumerations. Quests is left unset on purpose of the
// round trip test, which looks for it as null in the text.
GameSave MakeFullSave()
{
    GameSave save;
    save.Version = 4;
    save.Player->Experience = 1234.5;
    save.Player->Premium = 42;
    // The largest 64-bit value, 18446744073709551615, has no exact double. A mapping that passed
    // it through a double would round it to 18446744073709551616, so it shows whether integers
    // keep their full width.
    save.Player->BoughtIncomeObjects = std::numeric_limits<std::uint64_t>::max();
    save.Player->UnlockedSpecies = std::set<int>{3, 1};
    // A std::map does not keep the order of insertion, so the text expected in the round trip can
    // have Quest ahead of TapTap.
    save.Player->DailyTasksProgress = std::map<TaskType, double>{{TaskType::TapTap, 3}, {TaskType::Quest, 1.5}};
    save.Player->ShopCreationTimestamp = std::map<GameShopType, double>{{GameShopType::GemsShop, 1700000000.25}};
    save.Player->ChosenShopSlots = std::map<GameShopType, std::vector<int>>{{GameShopType::Avatars, {7, 8}}};
    save.Player->SpecialOfferIdToPurchasesData = std::map<int, OfferPurchaseData>{{25, {1700000001.5, 2}}};
    save.Player->SaveAbleInventory = std::make_shared<Inventory>();
    save.Player->SaveAbleInventory->ItemIdToAmount = std::map<int, double>{{50, 2}};

    auto basic = std::make_shared<IncomeModyfierModel>();
    basic->CurrType = CurrencyType::Basic;
    basic->Mul = 0.5f;
    basic->D = 600;
    basic->ClaimTs = 1700000000;
    basic->Id = 70;
    // Copies the record, not the pointer. With a shared pointer the next line would change the
    // currency of the Basic entry too.
    auto watts = std::make_shared<IncomeModyfierModel>(*basic);
    watts->CurrType = CurrencyType::Watts;
    // The optional must hold a map before the two assignments below dereference it.
    save.CurrModifiers.emplace();
    (*save.CurrModifiers)[CurrencyType::Basic] = {basic};
    (*save.CurrModifiers)[CurrencyType::Watts] = {watts};

    auto age = std::make_shared<Age>();
    age->Id = 5;
    age->Name = "AGE_KAMBR";
    age->Type = AgeType::Kambr;
    age->Reward = std::make_shared<Reward>();
    age->Reward->ItemIdsAmount = {{3, 10}};
    // The map key repeats the record's own Id, here 5, as it does for income object 2 below.
    save.Ages = std::map<int, std::shared_ptr<Age>>{{5, age}};

    auto income = std::make_shared<IncomeObject>();
    income->Id = 2;
    income->IncomeCurrencyType = CurrencyType::Basic;
    income->Amount = 9;
    save.IncomeObjects = std::map<int, std::shared_ptr<IncomeObject>>{{2, income}};

    save.Config = std::make_shared<Config>();
    save.Config->SkillTreeResetGemsCost = std::vector<int>{10, 20};
    save.IterationData = std::make_shared<IterationData>();
    save.IterationData->JulesNew = 0.1;
    // Recorded through the method rather than by filling the map; the round trip reads the pair 2
    // and 11 back through the matching getter.
    save.IterationData->SetAsLastResearchForIncomeObject(2, 11);
    return save;
}

// Serializes, reads back and serializes again. Equal texts show that reading loses nothing the
// writer wrote, but a member the writer dropped would be missing from both, so single values are
// also compared with those set in MakeFullSave.
TEST_F(SaveRecordJson, SaveRoundTripKeepsEveryValueWithNamedMapKeys)
{
    const GameSave original = MakeFullSave();
    const std::string text = Json.Serialize(original);

    // Maps keyed by an enumeration carry the member's name; enumeration values are numbers.
    EXPECT_NE(text.find(R"("CurrModifiers":{"Basic":[{"CurrType":2,)"), std::string::npos) << text;
    // The key is the name Watts while the CurrType inside is the number 3, so both forms of the
    // same enumeration appear side by side.
    EXPECT_NE(text.find(R"("Watts":[{"CurrType":3,)"), std::string::npos) << text;
    // A whole double keeps its decimal point: 3 is written as 3.0.
    EXPECT_NE(text.find(R"("DailyTasksProgress":{"Quest":1.5,"TapTap":3.0})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("ShopCreationTimestamp":{"GemsShop":)"), std::string::npos) << text;
    // The income object's family is a read-only property, written after its fields.
    EXPECT_NE(text.find(R"("FamilyType":2})"), std::string::npos) << text;
    // Records that are none are null; the text has no indentation.
    EXPECT_NE(text.find(R"("Quests":null)"), std::string::npos);
    // A line break anywhere would mean indented output.
    EXPECT_EQ(text.find('\n'), std::string::npos);

    const GameSave read = Read<GameSave>(text);
    // Comparing texts covers the whole record without needing an equality operator on each type.
    EXPECT_EQ(Json.Serialize(read), text);
    ASSERT_TRUE(read.CurrModifiers.has_value());
    // Asserted because at() on the next line throws for a missing key.
    ASSERT_EQ(read.CurrModifiers->count(CurrencyType::Watts), 1u);
    EXPECT_EQ(read.CurrModifiers->at(CurrencyType::Watts).at(0)->CurrType, CurrencyType::Watts);
    EXPECT_EQ(read.Player->BoughtIncomeObjects, std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(read.Player->DailyTasksProgress->at(TaskType::TapTap), 3);
    EXPECT_EQ(read.Player->SpecialOfferIdToPurchasesData->at(25).PriceIndex, 2);
    EXPECT_EQ(read.Ages->at(5)->Type, AgeType::Kambr);
    EXPECT_EQ(read.Ages->at(5)->Name, "AGE_KAMBR");
    EXPECT_EQ(read.IterationData->LastResearchIdForIncomeObject(2), 11);
    EXPECT_DOUBLE_EQ(read.IterationData->JulesNew, 0.1);
    EXPECT_EQ(read.Config->SkillTreeResetGemsCost, (std::vector<int>{10, 20}));
}

// The family has a getter but takes no value from the text. The member still has to be accepted
// without an error, since the writer puts it into each income object and Read expects success.
TEST_F(SaveRecordJson, ReadOnlyFamilyIsIgnoredOnReading)
{
    const auto income = Read<IncomeObject>(R"({"Id":3,"FamilyType":5})");
    EXPECT_EQ(income.Id, 3);
    EXPECT_EQ(income.FamilyType(), IncomeObject::Family::Animals);
}

// Both key forms may stand in one object: "2" becomes GemsShop and "Guild" is found by name.
TEST_F(SaveRecordJson, NumericEnumerationKeysAreReadBack)
{
    // A key may also be the member's number.
    const auto player = Read<Player>(R"({"ShopsGemsRefreshCount":{"2":4,"Guild":1}})");
    ASSERT_TRUE(player.ShopsGemsRefreshCount.has_value());
    EXPECT_EQ(player.ShopsGemsRefreshCount->at(GameShopType::GemsShop), 4);
    EXPECT_EQ(player.ShopsGemsRefreshCount->at(GameShopType::Guild), 1);
}

// Asking for an income object without research gives 0, so 0 means none, and asking does not
// create the map. The first set creates it.
TEST(IterationDataRecord, LastResearchPerIncomeObject)
{
    IterationData data;
    EXPECT_EQ(data.CurrentAgeType, AgeType::Archean);
    EXPECT_EQ(data.LastResearchIdForIncomeObject(4), 0);
    EXPECT_FALSE(data.LastResearchForIncomeObjects.has_value());

    data.SetAsLastResearchForIncomeObject(4, 17);
    // Setting the same income object again replaces the entry, so 17 gives way to 18.
    data.SetAsLastResearchForIncomeObject(4, 18);
    data.SetAsLastResearchForIncomeObject(6, 2);
    EXPECT_EQ(data.LastResearchIdForIncomeObject(4), 18);
    EXPECT_EQ(data.LastResearchIdForIncomeObject(6), 2);
    // The map exists by now, so this covers a missing key rather than a missing map.
    EXPECT_EQ(data.LastResearchIdForIncomeObject(5), 0);
}

TEST(ConfigValidation, NamesTheFirstMemberOutOfRange)
{
    // Change is a plain function pointer, so the lambdas in the table cannot capture anything.
    struct Case {
        const char* Name;
        void (*Change)(Config&);
        const char* Expected; // none when valid
    };
    // Each case breaks at most one member, which makes the expected name unambiguous. Zero is the
    // accepted edge, while -1 and -0.5 are refused. NaN needs its own case because it compares
    // false with everything, so a mere "below 0" test would let it through.
    const Case cases[] = {
        {"defaults", [](Config&) {}, nullptr},
        {"negative count", [](Config& c) { c.MaxAllButtonCost = -1; }, "MaxAllButtonCost"},
        {"negative time", [](Config& c) { c.TimeBetweenGifts = -0.5; }, "TimeBetweenGifts"},
        {"infinite time", [](Config& c) { c.MaxSecondsOffPassiveIncome = std::numeric_limits<double>::infinity(); },
            "MaxSecondsOffPassiveIncome"},
        {"NaN factor", [](Config& c) { c.PiggyBankModifier = std::nanf(""); }, "PiggyBankModifier"},
        {"negative list entry",
            [](Config& c) {
                // The first entry is valid and the second is not, so the check has to look beyond
                // the front of the list.
                c.SkillTreeResetGemsCost = std::vector<int>{10, -5};
            },
            "SkillTreeResetGemsCost"},
        {"age out of range", [](Config& c) { c.CurrentLastAgeType = static_cast<AgeType>(99); }, "CurrentLastAgeType"},
        {"zero factors are fine", [](Config& c) { c.PiggyBankModifier = 0; }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh configuration per case keeps one case's change from showing up in the next.
        Config config;
        c.Change(config);
        const std::optional<std::string> invalid = config.FindInvalidMember();
        // A null Expected means valid. In the other branch the optional is dereferenced for the
        // message just when the expectation fails, which is when it holds a name.
        if (c.Expected)
            EXPECT_EQ(invalid, std::string(c.Expected));
        else
            EXPECT_FALSE(invalid.has_value()) << *invalid;
    }
}

} // namespace
} // namespace QuorlinLogic
