// The research records in JSON. (The packaged game data is checked by tests/logic/core/GameDataCheckTests.cpp.)
#include <gtest/gtest.h>

#include "engine/core/JsonSerializer.hpp"
#include "logic/economy/ResearchFixture.hpp"

namespace QuorlinLogic::Testing {
namespace {

// Checks that a serialized age carries the computed IsInvented after its stored fields and that
// reading the text back restores the type and the start.
class ResearchGameDataTest : public ResearchFixture { };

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
    // The closing quote in the search text keeps it from matching IsInventedAlready. A start at
    // second 1 is long past, hence the expected true.
    const auto property = text.find("\"IsInvented\":true");
    ASSERT_NE(fields, std::string::npos);
    ASSERT_NE(property, std::string::npos) << text;
    EXPECT_LT(fields, property);

    Age read;
    ASSERT_TRUE(serializer.TryDeserialize(text, read));
    EXPECT_EQ(read.Type, AgeType::Kambr);
    EXPECT_DOUBLE_EQ(read.InventionStartTimestamp, 1);
}

} // namespace QuorlinLogic::Testing
