// The research records in JSON and the packaged game data's researches, ages, species and skills.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/JsonSerializer.hpp"
#include "logic/economy/ResearchFixture.hpp"

namespace QuorlinLogic::Testing {
namespace {

class ResearchGameDataTest : public ResearchFixture { };

std::string ReadPackagedGameData()
{
    // This file sits in <source>/tests/logic/economy.
    const auto root = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path();
    std::ifstream file(root / "client" / "resources" / "player" / "default_game_data.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

TEST_F(ResearchGameDataTest, AnAgeWritesIsInventedAfterItsFieldsAndNeverReadsItBack)
{
    Age age;
    age.Id = 4;
    age.Type = AgeType::Kambr;
    age.InventionStartTimestamp = 1;
    Harrowby::JsonSerializer serializer;
    const std::string text = serializer.Serialize(age);
    const auto fields = text.find("\"IsInventedAlready\"");
    const auto property = text.find("\"IsInvented\":true");
    ASSERT_NE(fields, std::string::npos);
    ASSERT_NE(property, std::string::npos) << text;
    EXPECT_LT(fields, property);

    Age read;
    ASSERT_TRUE(serializer.TryDeserialize(text, read));
    EXPECT_EQ(read.Type, AgeType::Kambr);
    EXPECT_DOUBLE_EQ(read.InventionStartTimestamp, 1);
}

TEST_F(ResearchGameDataTest, ThePackagedRecordsLoadAndNameOnlyExistingRecords)
{
    const std::string text = ReadPackagedGameData();
    ASSERT_FALSE(text.empty());
    GameSave data;
    ASSERT_TRUE(Harrowby::JsonSerializer().TryDeserialize(text, data));
    ASSERT_TRUE(data.Researches && data.Ages && data.Species && data.Skills && data.IncomeObjects);
    EXPECT_FALSE(data.Researches->empty());
    EXPECT_GE(data.Ages->size(), 2u);

    std::set<int> researchIds;
    for (const auto& research : *data.Researches)
        researchIds.insert(research->Id);
    std::set<int> specieIds;
    for (const auto& specie : *data.Species) {
        specieIds.insert(specie->Id);
        EXPECT_NE(specie->BelongAge, AgeType::Unknown) << specie->Id;
    }
    auto requirementsExist = [&](const Requirements& requirements, int owner) {
        for (int id : requirements.RequiredResearches)
            EXPECT_TRUE(researchIds.contains(id)) << owner << " needs research " << id;
        for (const auto& [id, amount] : requirements.RequiredIncomeObjects)
            EXPECT_TRUE(data.IncomeObjects->contains(id)) << owner << " needs object " << id;
    };
    for (const auto& research : *data.Researches) {
        if (research->IncomeObjectTargetId > 0) {
            EXPECT_TRUE(data.IncomeObjects->contains(research->IncomeObjectTargetId)) << research->Id;
        }
        if (research->SpecieIdToUnlock != 0) {
            EXPECT_TRUE(specieIds.contains(research->SpecieIdToUnlock)) << research->Id;
        }
        requirementsExist(research->Requirements, research->Id);
    }
    for (const auto& [id, age] : *data.Ages) {
        EXPECT_EQ(age->Id, id);
        requirementsExist(age->Requirements, id);
    }
    for (const auto& skill : *data.Skills) {
        ASSERT_TRUE(skill->UnlockRequirement) << skill->Id;
        EXPECT_GT(skill->UnlockRequirement->Level, 0) << skill->Id;
    }
}

} // namespace QuorlinLogic::Testing
