// The options of the game's executables: what a full command line sets, and the ranges at their
// edges (the refused values are checked on the real executable in HeadlessProcessTests).
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "client/shell/GameOptions.hpp"

namespace {

using Velmora::GameOptions;

// Feeds argument lists straight to the options parser, without starting a game, and looks at
// either the parsed options or the error text. One test takes accepted values, many of them at the
// very edge of a range; the other takes values a little past an edge and expects a refusal that
// names the range. The error text is handed back only when the caller asks for it.
std::optional<GameOptions> Parse(std::vector<const char*> args, std::string* errors = nullptr)
{
    std::ostringstream err;
    std::optional<GameOptions> options = GameOptions::Parse(args, err);
    if (errors)
        *errors = err.str();
    return options;
}

TEST(GameOptionsTest, AFullCommandLineSetsEveryOption)
{
    std::optional<GameOptions> options = Parse({"--seconds", "0", "--dt", "600", "--clock", "253402300799",
        "--data-dir", "/tmp/d", "--game-data", "g.json", "--save", "s.json", "--script", "-", "--seed",
        "18446744073709551615", "--autoplay-set", "TapsPerSecond=1000", "--autoplay-set", "DecisionSeconds=0.001"});
    ASSERT_TRUE(options);
    EXPECT_EQ(options->Seconds, 0);
    EXPECT_EQ(options->Step, 600);
    // Whole numbers of this size fit a double exactly, so plain equality holds.
    EXPECT_EQ(options->Clock, 253402300799.0);
    EXPECT_EQ(options->DataDir, "/tmp/d");
    EXPECT_EQ(options->GameData, "g.json");
    EXPECT_EQ(options->Save, "s.json");
    EXPECT_EQ(options->Script, "-");
    EXPECT_FALSE(options->Paced) << "a script moves the clock only with its frames";
    // The largest unsigned 64-bit value; a seed read by way of a double or a signed number would
    // not come back the same.
    EXPECT_EQ(options->Seed, 18446744073709551615ull);
    EXPECT_EQ(options->Autoplay.TapsPerSecond, 1000);
    EXPECT_EQ(options->Autoplay.DecisionSeconds, 0.001);
    EXPECT_FALSE(options->Help);

    std::optional<GameOptions> autoplay = Parse({"--autoplay", "0.001", "--step", "0.001"});
    ASSERT_TRUE(autoplay);
    EXPECT_EQ(autoplay->AutoplayHours, 0.001);
    EXPECT_FALSE(autoplay->Paced);
    ASSERT_TRUE(Parse({"--help"}));
    EXPECT_TRUE(Parse({"--help"})->Help);
    EXPECT_TRUE(Parse({})->Paced);
}

TEST(GameOptionsTest, ValuesJustOutsideARangeAreRefusedWithTheRange)
{
    struct Case {
        std::vector<const char*> Args;
        // Only a part of the error output, so a case may leave out the end of the message.
        const char* Message;
    };
    // 0.0009 falls in the gap between the allowed 0 and the smallest step, 0.001. 600.5 and 1001
    // lie just above the 600 and 1000 accepted in the test before. The last two cases are a
    // missing value and an unknown option.
    const Case cases[] = {
        {{"--seconds", "100000001"}, "--seconds needs 0, or a number from 0.001 to 100000000"},
        {{"--seconds", "0.0009"}, "--seconds needs 0, or a number from 0.001 to 100000000"},
        {{"--dt", "600.5"}, "--dt needs a number from 0.001 to 600"},
        {{"--clock", "253402300800"}, "--clock needs 0, or a number from 0.001 to 253402300799"},
        {{"--autoplay", "100001"}, "--autoplay needs a number from 0.001 to 100000"},
        {{"--autoplay-set", "TapsPerSecond=1001"}, "--autoplay-set TapsPerSecond needs 0, or a number from 0.001"},
        {{"--seconds"}, "--seconds needs"},
        {{"--fly"}, "unknown option: --fly"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Args[0]);
        std::string errors;
        EXPECT_FALSE(Parse(c.Args, &errors));
        EXPECT_NE(errors.find(c.Message), std::string::npos) << errors;
    }
}

} // namespace
