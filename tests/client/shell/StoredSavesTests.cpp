// Saves written by earlier builds of the game (tests/data/saves) load in full with their key facts,
// and write back in a form that loads the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "client/shell/ClientFixture.hpp"
#include "client/shell/ClientSettings.hpp"
#include "client/shell/GameState.hpp"
#include "client/shell/SaveLoader.hpp"
#include "engine/core/IJsonSerializer.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/GameSave.hpp"
#include "logic/core/Player.hpp"
#include "platform/resources/Resources.hpp"
#include "support/LogCapture.hpp"

namespace {

using QuorlinLogic::GameManager;

struct SaveFacts {
    const char* File;
    double Experience;
    int Level;
    unsigned BigBangs;
    long long Gems;
    int Age;
    double Jules;
    double Watts;
    std::map<int, int> IncomeObjects;
    std::size_t Skills;
};

const SaveFacts SAVES[] = {
    {"fresh.json", 0, 1, 0, 0, 1, 5, 0, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}}, 0},
    {"mid_game.json", 0, 1, 0, 31, 3, 74362074, 54329, {{1, 144}, {2, 122}, {3, 93}, {4, 80}, {5, 66}, {6, 0}}, 0},
    {"after_big_bang.json", 2740, 7, 1, 67, 2, 821320.8668510914, 5654,
        {{1, 273}, {2, 167}, {3, 151}, {4, 0}, {5, 0}, {6, 0}}, 6},
    {"late_game.json", 315645, 17, 9, 1532, 4, 589228829.1556566, 233772,
        {{1, 368}, {2, 326}, {3, 304}, {4, 284}, {5, 175}, {6, 0}}, 16},
    {"late_game_week.json", 884777, 19, 10, 6365, 14, 3.889062488745255e+19, 18940993,
        {{1, 14382}, {2, 7424}, {3, 5123}, {4, 3879}, {5, 3088}, {6, 2594}}, 18},
};

class StoredSavesTest : public Velmora::Testing::ClientLoadTest { };

TEST_F(StoredSavesTest, EverySaveTheGameWroteLoadsWithItsFacts)
{
    for (const SaveFacts& save : SAVES) {
        SCOPED_TRACE(save.File);
        std::optional<std::string> text
            = Platform::Resources::ReadWholeFile(std::string(VELMORA_TEST_DATA_DIR) + "/saves/" + save.File);
        ASSERT_TRUE(text);
        GameManager::ResetState();
        for (const std::string& key : Store->Keys())
            Store->Remove(key);
        Store->Set(Velmora::Settings::GAME_SAVE_KEY, *text);

        Testing::LogCapture log;
        ASSERT_TRUE(Game->LoadSave());
        EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0);
        EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 0);
        EXPECT_TRUE(GameManager::RefusedSaveSections().empty());
        // Besides the save, only the analytics' memory of the tutorial's once-only event.
        std::vector<std::string> keys = Store->Keys();
        std::erase(keys, std::string(Velmora::Settings::SENT_EVENTS_KEY));
        EXPECT_EQ(keys.size(), 1u) << "nothing kept aside";

        Velmora::GameState state = Velmora::GameState::Capture();
        EXPECT_EQ(state.Experience, save.Experience);
        EXPECT_EQ(state.Level, save.Level);
        EXPECT_EQ(state.CurrentAge, save.Age);
        EXPECT_EQ(state.Jules, save.Jules);
        EXPECT_EQ(state.Watts, save.Watts);
        EXPECT_EQ(state.Gems, static_cast<double>(save.Gems));
        EXPECT_EQ(state.IncomeObjects, save.IncomeObjects);
        ASSERT_NE(GameManager::Player(), nullptr);
        EXPECT_EQ(GameManager::Player()->NumberOfDoneBigBangs, save.BigBangs);
        EXPECT_EQ(GameManager::Player()->ActiveSkills.value_or(std::set<int>{}).size(), save.Skills);

        // What this build writes reads back in full with the same facts.
        Game->OnApplicationQuit();
        Velmora::SaveText written = Velmora::SaveText::Read(StoredSave());
        ASSERT_TRUE(written.IsCompleteSave()) << written.Problem;
        EXPECT_EQ(written.UnreadCount, 0u);
        EXPECT_EQ(written.Save->Player->Experience, save.Experience);
        EXPECT_EQ(written.Save->Player->Premium, save.Gems);
        EXPECT_EQ(written.Save->IterationData->JulesNew, save.Jules);
        EXPECT_EQ(written.Save->IterationData->CurrentAgeType, static_cast<QuorlinLogic::AgeType>(save.Age));
    }
}

// The saved text of a state is the same from build to build: the late-game save, loaded and
// written again before anything moved, gives the very bytes the game stored.
TEST_F(StoredSavesTest, TheLateGameSaveWritesBackByteForByte)
{
    std::optional<std::string> text
        = Platform::Resources::ReadWholeFile(std::string(VELMORA_TEST_DATA_DIR) + "/saves/late_game_week.json");
    ASSERT_TRUE(text);
    // The device clock at the moment of the save, as the state it describes.
    constexpr double SAVED_AT = 1800604799.4232178;
    ASSERT_NE(text->find("\"SaveTimeStamp\":1800604799.4232178"), std::string::npos);
    Clock->Advance(SAVED_AT - Velmora::Testing::START);
    Store->Set(Velmora::Settings::GAME_SAVE_KEY, *text);
    ASSERT_TRUE(Game->LoadSave());
    ASSERT_NE(GameManager::CurrentSave(), nullptr);
    Harrowby::IJsonSerializer& serializer = *GameManager::Serializer();
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time == 0 ? "first text" : "second text, from the reused writer");
        const std::string written = serializer.Serialize(*GameManager::CurrentSave());
        ASSERT_EQ(written.size(), text->size());
        EXPECT_TRUE(written == *text) << "first difference at "
                                      << std::distance(written.begin(),
                                             std::mismatch(written.begin(), written.end(), text->begin()).first);
    }
}

} // namespace
