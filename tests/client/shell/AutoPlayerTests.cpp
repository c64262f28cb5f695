// The automatic player: its milestones on the packaged data, and its big bang, skill choice and
// stall detector on a tiny game data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "client/shell/AutoPlayer.hpp"
#include "client/shell/ClientFixture.hpp"
#include "client/shell/ClientSettings.hpp"
#include "client/shell/TinyGameData.hpp"
#include "engine/core/JsonSerializer.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/GameSave.hpp"
#include "logic/core/IterationData.hpp"
#include "logic/core/Player.hpp"
#include "logic/items/LootRandom.hpp"
#include "platform/frame/HeadlessRunner.hpp"

namespace {

using QuorlinLogic::GameManager;
using Velmora::Testing::ClientLoadTest;

// How long the play on the packaged data runs. One constant: the data is tuned so that the first
// big bang falls within it.
constexpr double PACKAGED_PLAY_HOURS = 3.0;

struct Line {
    long long Seconds = 0;
    std::string Word;
    std::string Details;
};

class AutoPlayerTest : public ClientLoadTest {
protected:
    std::ostringstream Out;

    void TearDown() override
    {
        Velmora::Settings::SetCleanGameData(std::nullopt);
        QuorlinLogic::LootRandom::SetSource(nullptr);
        ClientLoadTest::TearDown();
    }

    void Load(const std::optional<std::string>& gameData = std::nullopt)
    {
        Velmora::Settings::SetCleanGameData(gameData);
        // Gift picks always take the first gift, so that a run repeats exactly.
        QuorlinLogic::LootRandom::SetSource([](std::int64_t low, std::int64_t) { return low; });
        ASSERT_TRUE(Game->LoadSave());
        GameManager::EnableUpdate();
    }

    bool Play(double seconds, Velmora::AutoPlayer::Parameters parameters = Velmora::AutoPlayer::Parameters())
    {
        Platform::HeadlessRunner runner(*Host, 0.1);
        runner.SetAdvancedClock(Clock);
        Velmora::AutoPlayer player(runner, Out, parameters);
        return player.Play(seconds);
    }

    // The printed milestones, each checked against the line format.
    std::vector<Line> Lines() const
    {
        static const std::regex FORMAT(R"(^(\d{2,}):([0-5]\d):([0-5]\d) ([a-z-]+)(?: (.*))?$)");
        std::vector<Line> lines;
        std::istringstream text(Out.str());
        for (std::string line; std::getline(text, line);) {
            std::smatch match;
            if (!std::regex_match(line, match, FORMAT)) {
                ADD_FAILURE() << "not a milestone line: " << line;
                continue;
            }
            lines.push_back(
                {std::stoll(match[1]) * 3600 + std::stoll(match[2]) * 60 + std::stoll(match[3]), match[4], match[5]});
        }
        return lines;
    }

    static std::ptrdiff_t IndexOf(const std::vector<Line>& lines, const std::string& word, const std::string& details)
    {
        auto it = std::find_if(lines.begin(), lines.end(),
            [&](const Line& line) { return line.Word == word && line.Details.starts_with(details); });
        return it == lines.end() ? -1 : it - lines.begin();
    }
};

TEST_F(AutoPlayerTest, OnThePackagedDataMilestonesComeInTheOrderOfTheGame)
{
    Load();
    EXPECT_TRUE(Play(PACKAGED_PLAY_HOURS * 3600.0)) << Out.str();
    std::vector<Line> lines = Lines();
    ASSERT_FALSE(lines.empty());

    const auto purchase = IndexOf(lines, "first-purchase", "object ");
    const auto research = IndexOf(lines, "first-research", "");
    const auto age = IndexOf(lines, "age", "2 Proterozoik");
    ASSERT_GE(purchase, 0) << Out.str();
    EXPECT_LT(purchase, research) << Out.str();
    EXPECT_LT(research, age) << Out.str();
    // The first big bang pays only once the run has advanced an age, and the next run starts over.
    const auto bigBang = IndexOf(lines, "bigbang", "1 ");
    ASSERT_GE(bigBang, 0) << Out.str();
    EXPECT_LT(age, bigBang) << Out.str();
    EXPECT_GT(IndexOf(std::vector<Line>(lines.begin() + bigBang, lines.end()), "age", "2 Proterozoik"), 0) << Out.str();
    EXPECT_EQ(IndexOf(lines, "stalled", ""), -1) << Out.str();

    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_LE(lines[i - 1].Seconds, lines[i].Seconds) << "times never go back";
    // Every big bang that raised the level is followed by the new level at the same time.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].Word != "bigbang")
            continue;
        EXPECT_EQ(lines[i + 1].Word, "level");
        EXPECT_EQ(lines[i + 1].Seconds, lines[i].Seconds);
    }
    EXPECT_EQ(lines.back().Word, "end");
    EXPECT_EQ(lines.back().Seconds, static_cast<long long>(PACKAGED_PLAY_HOURS * 3600.0));
}

TEST_F(AutoPlayerTest, WithNoAgeLeftItBigBangsAsSoonAsTheLevelRisesAndChoosesIncomeSkills)
{
    // 150 Watts a purchase make 150 experience: level 2 after the first purchase's big bang.
    Load(Velmora::Testing::TinyGameData());
    EXPECT_TRUE(Play(30));
    std::vector<Line> lines = Lines();
    const auto bang = IndexOf(lines, "bigbang", "1 level 2 experience 150 gained 150");
    ASSERT_GE(bang, 0) << Out.str();
    EXPECT_EQ(lines[bang + 1].Word, "level");
    EXPECT_EQ(lines[bang + 1].Details, "2");
    // Of the two skills at level 2, the Jules one (2) goes before the age price one (1).
    const auto skill = IndexOf(lines, "skill", "2 level 2");
    EXPECT_GT(skill, bang) << Out.str();
    EXPECT_EQ(IndexOf(lines, "skill", "1 "), -1);
    EXPECT_TRUE(GameManager::Player()->IsSkillActive(2));

    // Level 3 needs a trillion more: one big bang only, and the new run buys again.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const Line& l) { return l.Word == "bigbang"; }), 1);
    EXPECT_EQ(lines.back().Details, "age 1 level 2 bigbangs 1");
    EXPECT_GT(GameManager::Player()->BoughtIncomeObjects, 1u);
}

TEST_F(AutoPlayerTest, AStallIsReportedOnceAndThePlayGoesOn)
{
    // Nothing can be bought: the only object costs a trillion and nobody taps.
    Load(Velmora::Testing::TinyGameData("{}", 150, 1000000000000LL));
    Velmora::AutoPlayer::Parameters parameters;
    parameters.TapsPerSecond = 0;
    ASSERT_TRUE(parameters.Set("StallHours", 0.01));
    EXPECT_FALSE(Play(100, parameters));
    std::vector<Line> lines = Lines();
    ASSERT_EQ(lines.size(), 2u) << Out.str();
    EXPECT_EQ(lines[0].Word, "stalled");
    EXPECT_EQ(lines[0].Seconds, 36);
    EXPECT_EQ(lines[0].Details, "nothing can be bought, researched or advanced for 0.01h");
    EXPECT_EQ(lines[1].Word, "end");
    EXPECT_EQ(lines[1].Seconds, 100);
}

TEST_F(AutoPlayerTest, ItSavesEveryThirtySecondsOfRealTimeAndGameTimeCountsAgainAfterIt)
{
    Load(Velmora::Testing::TinyGameData("{}", 150, 1000000000000LL));
    auto savedAt = [this] {
        QuorlinLogic::GameSave saved;
        EXPECT_TRUE(Harrowby::JsonSerializer().TryDeserialize(StoredSave(), saved));
        return saved.IterationData ? saved.IterationData->SaveTimeStamp - Velmora::Testing::START : -1.0;
    };
    Velmora::AutoPlayer::Parameters parameters;
    parameters.TapsPerSecond = 0;
    ASSERT_TRUE(parameters.Set("StallHours", 10));
    Platform::HeadlessRunner runner(*Host, 0.1);
    runner.SetAdvancedClock(Clock);
    Velmora::AutoPlayer player(runner, Out, parameters);
    // Real time runs a hundred times slower than the game: one real-time save in the hour, at
    // 3 000 s of game time, where game time would have saved every 30 s.
    const double start = Clock->Now();
    player.SetSaveClock([this, start] { return (Clock->Now() - start) / 100.0; });
    player.Play(3600);
    EXPECT_NEAR(savedAt(), 3000, 1.0);

    // Scripted play after it saves on game time again.
    runner.RunSeconds(31);
    EXPECT_GT(savedAt(), 3600);
}

TEST(AutoPlayerFormat, TimesAreHoursMinutesSecondsWithHoursBeyondNinetyNine)
{
    const std::pair<double, const char*> cases[] = {{0, "00:00:00"}, {59.99, "00:00:59"},
        {3600 * 2 + 51 * 60, "02:51:00"}, {360061, "100:01:01"}, {-5, "00:00:00"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(Velmora::AutoPlayer::FormatTime(seconds), text) << seconds;
}

} // namespace
