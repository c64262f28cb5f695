// Species: the bonuses of the unlocked species in the currency chain, the unlock progress, and
// loading and merging the catalogue.
#include <gtest/gtest.h>

#include "logic/economy/ResearchFixture.hpp"
#include "logic/support/LogCapture.hpp"

namespace QuorlinLogic::Testing {
namespace {

// Registers species in the catalogue, loads it, unlocks some through the player and reads the
// effect back. Bonuses are seen twice: as a plain sum per currency, and as the gain the Jules
// chain adds to an income of 100. The sum is cached, so an unlock or a model update has to drop it
// before the next read. The loading tests also check which records stay in the catalogue and in
// the lists by age.
class SpeciesTest : public ResearchFixture {
protected:
    void Unlock(std::initializer_list<int> ids)
    {
        for (int id : ids)
            ThePlayer().UnlockSpecie(id);
    }
};

// Name becomes the suffix of the generated test name, so it must be unique and made of letters,
// digits or underscores.
struct BonusCase {
    const char* Name;
    CurrencyType Currency;
    float Sum;
};

class SpeciesBonus : public SpeciesTest, public ::testing::WithParamInterface<BonusCase> { };

} // namespace

// Unlocked: 1 (+0.1 Jules), 2 (+0.25 Jules), 3 (+0.5 Watts), 4 (+1 on no currency);
// locked: 5 (+2 Jules).
TEST_P(SpeciesBonus, SumsTheUnlockedSpeciesOfTheCurrency)
{
    AddSpecie(1, CurrencyType::Basic, 0.1f);
    AddSpecie(2, CurrencyType::Basic, 0.25f, AgeType::Kambr);
    AddSpecie(3, CurrencyType::Watts, 0.5f);
    // Unlocked with a bonus of 1, yet asking for the Unknown currency must still give 0.
    AddSpecie(4, CurrencyType::Unknown, 1.0f);
    // Stays locked. Counting it would raise the Jules sum from 0.35 to 2.35.
    AddSpecie(5, CurrencyType::Basic, 2.0f);
    Load();
    Unlock({1, 2, 3, 4});
    EXPECT_FLOAT_EQ(GameManager::Species().GetSumOfModifiersForCurrencyType(GetParam().Currency), GetParam().Sum);
}

INSTANTIATE_TEST_SUITE_P(Currencies, SpeciesBonus,
    ::testing::Values(BonusCase{"Jules", CurrencyType::Basic, 0.35f}, BonusCase{"Watts", CurrencyType::Watts, 0.5f},
        BonusCase{"Gems", CurrencyType::Premium, 0.0f}, BonusCase{"None", CurrencyType::Unknown, 0.0f}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SpeciesTest, TheChainAddsTheRoundedUpBonusAndANewUnlockCountsAtOnce)
{
    // Bonuses exact in single precision, so that the rounding up shows only the chain's own.
    AddSpecie(1, CurrencyType::Basic, 0.125f);
    AddSpecie(2, CurrencyType::Basic, 0.25f);
    Load();
    // The chain's result with nothing unlocked. Subtracting it leaves just what the species add.
    double plain = 100;
    Jules().AddModifiers(plain, nullptr, true);

    Unlock({1});
    double one = 100;
    Jules().AddModifiers(one, nullptr, true);
    EXPECT_DOUBLE_EQ(one - plain, 13); // ceil(12.5)

    // The sum grows to 0.375. With the old sum still cached the gain would stay at 13.
    Unlock({2}); // drops the cached sum
    double both = 100;
    Jules().AddModifiers(both, nullptr, true);
    EXPECT_DOUBLE_EQ(both - plain, 38); // ceil(37.5)
}

TEST_F(SpeciesTest, AFloatSumCountsAsItsDecimalInTheChain)
{
    // 0.1f + 0.25f is 0.3500000238 in binary; on an income of 100 it gains ceil(35) = 35, not 36.
    AddSpecie(1, CurrencyType::Basic, 0.1f);
    AddSpecie(2, CurrencyType::Basic, 0.25f);
    Load();
    double plain = 100;
    Jules().AddModifiers(plain, nullptr, true);
    // With the binary sum the gain would be a little over 35 and the ceiling would make it 36.
    Unlock({1, 2});
    double both = 100;
    Jules().AddModifiers(both, nullptr, true);
    EXPECT_DOUBLE_EQ(both - plain, 35);
}

TEST_F(SpeciesTest, UnlockProgressIsTheUnlockedShareOfTheCatalogue)
{
    // An empty catalogue must give a progress of 0, not a division by zero.
    Load();
    EXPECT_FLOAT_EQ(GameManager::Species().GetCurrentUnlockProgress(), 0);
    for (int id = 1; id <= 12; ++id)
        AddSpecie(id, CurrencyType::Basic, 0.0f);
    // Loads again so that the twelve new records enter the catalogue; 3 of 12 is then 0.25.
    Load();
    Unlock({1, 5, 9});
    EXPECT_EQ(GameManager::Species().GetCurrentlyUnlocked(), 3);
    EXPECT_EQ(GameManager::Species().GetTotalSpeciesCount(), 12);
    EXPECT_FLOAT_EQ(GameManager::Species().GetCurrentUnlockProgress(), 0.25f);
}

TEST_F(SpeciesTest, LoadingReportsBadRecordsAndKeepsTheGoodOnes)
{
    // Of the three bad records this one alone is dropped. The next two are reported and kept, so
    // the count is 3.
    AddSpecie(0, CurrencyType::Basic, 0.1f);
    AddSpecie(1, CurrencyType::Basic, 0.1f, AgeType::Unknown);
    AddSpecie(2, static_cast<CurrencyType>(9), 0.1f, AgeType::Kambr);
    AddSpecie(3, CurrencyType::Watts, 0.1f, AgeType::Kambr);
    // Created before Load, which writes the reports.
    LogCapture log;
    Load();
    EXPECT_TRUE(log.Has(Platform::LogLevel::Error, "Specie ID: 0Is Destroyed there shouldnt be id 0: "));
    EXPECT_TRUE(log.Has(Platform::LogLevel::Error, "Specie ID: 1 have not set BELONG AGE"));
    EXPECT_TRUE(log.Has(Platform::LogLevel::Error, "Specie ID: 2 have some kind of different currency modifier: 9"));
    const Species& species = GameManager::Species();
    EXPECT_TRUE(species.IsInitialized());
    EXPECT_EQ(species.GetById(0), nullptr);
    EXPECT_NE(species.GetById(1), nullptr);
    EXPECT_EQ(species.GetTotalSpeciesCount(), 3);
    // Species 2 and 3. Species 1 has no known age and is missing from this list, though GetById
    // finds it.
    EXPECT_EQ(species.GetSpeciesFromAge(AgeType::Kambr).size(), 2u);
    EXPECT_TRUE(species.GetSpeciesFromAge(AgeType::Jura).empty());
}

TEST_F(SpeciesTest, UpdatingModelsRefreshesAddsAndDropsAndIsIdempotent)
{
    auto kept = AddSpecie(1, CurrencyType::Basic, 0.1f);
    AddSpecie(2, CurrencyType::Basic, 0.1f);
    Load();
    Unlock({1});
    // This read also caches the sum, so the 0.4 expected later shows that the update drops it.
    EXPECT_FLOAT_EQ(GameManager::Species().GetSumOfModifiersForCurrencyType(CurrencyType::Basic), 0.1f);

    ModelList<Specie> models = std::vector<std::shared_ptr<Specie>>{};
    // A separate copy with the same id. It lets the test tell whether the update writes into the
    // existing record or puts the new object in its place.
    auto model = std::make_shared<Specie>(*kept);
    model->Modifier = 0.4f;
    models->push_back(model);
    auto added = std::make_shared<Specie>();
    added->Id = 7;
    added->BelongAge = AgeType::Kambr;
    models->push_back(added);

    GameManager::Species().UpdateModels(models);
    // The same list again must change nothing; species 7, for one, must not be listed twice under
    // its age.
    GameManager::Species().UpdateModels(models);
    const Species& species = GameManager::Species();
    // The old object survives with the new values, so pointers already handed out keep working.
    EXPECT_EQ(species.GetById(1), kept);
    EXPECT_FLOAT_EQ(species.GetSumOfModifiersForCurrencyType(CurrencyType::Basic), 0.4f);
    // Missing from the new list, hence removed. Species 1 and 7 remain.
    EXPECT_EQ(species.GetById(2), nullptr);
    EXPECT_EQ(species.GetSpeciesFromAge(AgeType::Kambr).size(), 1u);
    EXPECT_EQ(species.GetTotalSpeciesCount(), 2);
}

} // namespace QuorlinLogic::Testing
