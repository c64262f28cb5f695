// The client's load step and its saving on pause and quit, over an in-memory device store.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/shell/ClientFixture.hpp"
#include "client/shell/ClientSettings.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/shell/TinyGameData.hpp"
#include "engine/core/GameMaster.hpp"
#include "engine/core/JsonSerializer.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/RequestCatalogue.hpp"
#include "logic/backend/RequestResponse.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/GameSave.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/economy/IncomeObject.hpp"
#include "logic/economy/IncomeObjects.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/items/ItemModel.hpp"
#include "logic/items/Items.hpp"
#include "logic/items/Reward.hpp"
#include "logic/progression/DailyLoginCalendar.hpp"
#include "platform/frame/Clocks.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/kv/DeviceStore.hpp"
#include "platform/kv/InMemoryKeyValueStore.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/SceneObject.hpp"

namespace {

using QuorlinLogic::GameManager;
using Velmora::Testing::ClientLoadTest;
using Velmora::Testing::START;

// The load stores the clean data while the clock still stands at START. The two frames then bring
// it to START + 0.5, so a time stamp above START tells a save made by a tick from the one made by
// the load.
TEST_F(ClientLoadTest, AFirstStartPlaysFromTheCleanDataAndSavesOnTheFirstTick)
{
    ASSERT_TRUE(Game->LoadSave());
    EXPECT_FALSE(StoredSave().empty()) << "the clean data is stored as the first save";
    GameManager::EnableUpdate();
    RunFrames(2);

    QuorlinLogic::GameSave saved;
    ASSERT_TRUE(Harrowby::JsonSerializer().TryDeserialize(StoredSave(), saved));
    ASSERT_TRUE(saved.IterationData);
    EXPECT_GT(saved.IterationData->SaveTimeStamp, START);
}

TEST_F(ClientLoadTest, TheLoadFillsTheItemCatalogueSoThatRewardsAreGranted)
{
    // The catalogue is refreshed from nothing before the load, so the templates found below have
    // to come from LoadSave and not from an earlier state.
    GameManager::Items().Refresh(nullptr);
    ASSERT_TRUE(Game->LoadSave());
    // The item configuration holds the same templates as the clean data's ItemTemplates.
    QuorlinLogic::GameSave clean;
    ASSERT_TRUE(Harrowby::JsonSerializer().TryDeserialize(*Velmora::Settings::LoadClearGameConfig(), clean));
    ASSERT_TRUE(clean.ItemTemplates && !clean.ItemTemplates->empty());
    for (const auto& [id, model] : *clean.ItemTemplates) {
        auto loaded = GameManager::Items().TryGetTemplateById(id);
        // Stops the test here because the next check reads through the pointer.
        ASSERT_NE(loaded, nullptr) << "item " << id;
        EXPECT_EQ(loaded->Type, model->Type) << "item " << id;
    }

    // An age's reward of 10 gems lands in the wallet.
    const double gems = GameManager::Pocket().Premium().Amount();
    QuorlinLogic::Reward reward;
    // Item 3 pays into the premium currency, so an amount of 10 takes the wallet from gems to gems
    // + 10. The starting amount is read first, which keeps the check independent of what the clean
    // data gives a new player.
    reward.ItemIdsAmount = {{3, 10}};
    EXPECT_TRUE(reward.Claim());
    EXPECT_EQ(GameManager::Pocket().Premium().Amount(), gems + 10);
}

TEST_F(ClientLoadTest, EveryLoadReadsThePackagedLoginCalendar)
{
    QuorlinLogic::DailyLoginCalendar& calendar = GameManager::DailyLoginCalendar();
    calendar.Initialize(std::string());
    ASSERT_TRUE(Game->LoadSave());
    ASSERT_TRUE(calendar.IsLoaded());
    EXPECT_EQ(calendar.TotalDaysNumber(), 7);
    // The calendar is initialised by hand again between the loads. Its being loaded afterwards
    // shows that a second LoadSave reads the packaged calendar too, not just the first one.
    calendar.Initialize(std::string());
    ASSERT_TRUE(Game->LoadSave()) << "a reload";
    EXPECT_TRUE(calendar.IsLoaded());
}

TEST_F(ClientLoadTest, ACorruptStoredSaveIsKeptAndThePlayerComesBackFromItsCopy)
{
    // The text breaks off after a key, so the save as a whole can't be parsed, although its
    // beginning looks right.
    const std::string corrupt = R"({"Version":1,"Player":{"Experience":)";
    Store->Set(Velmora::Settings::GAME_SAVE_KEY, corrupt);
    // The player's copy has its own key. Its 250.5 experience differs from the 0 of a new game, so
    // the checks below can tell a restored player from a fresh one.
    Store->Set("gs_player_save", R"({"Experience":250.5,"Premium":17})");

    ASSERT_TRUE(Game->LoadSave());
    // The suffix is the clock's whole second at the load. No frame has run yet, so that is still
    // START.
    const std::string keptKey = std::string(Velmora::Settings::CORRUPT_SAVE_KEY_PREFIX) + "1800000000";
    EXPECT_EQ(Store->Get(keptKey).value_or(""), corrupt);
    ASSERT_NE(GameManager::Player(), nullptr);
    EXPECT_EQ(GameManager::Player()->Experience, 250.5);
    EXPECT_EQ(GameManager::Player()->Premium, 17);

    // The fresh game is what is stored now; the unreadable text stays beside it.
    QuorlinLogic::GameSave saved;
    // No frame runs in this test, so the readable save found here was written by LoadSave itself,
    // with the restored player already in it.
    ASSERT_TRUE(Harrowby::JsonSerializer().TryDeserialize(StoredSave(), saved));
    EXPECT_EQ(saved.Player->Experience, 250.5);
    EXPECT_EQ(Store->Get(keptKey).value_or(""), corrupt);
}

TEST_F(ClientLoadTest, ACorruptSaveWithoutAReadablePlayerCopyStartsANewGame)
{
    // With both texts unreadable there is nothing to restore, yet LoadSave still succeeds: the
    // player starts at 0 experience and the broken save is kept under its own key.
    Store->Set(Velmora::Settings::GAME_SAVE_KEY, "garbage");
    Store->Set("gs_player_save", "also garbage");
    ASSERT_TRUE(Game->LoadSave());
    EXPECT_EQ(GameManager::Player()->Experience, 0);
    EXPECT_EQ(Store->Get("gs_player_save").value_or(""), "also garbage") << "nothing has saved over it yet";
    EXPECT_EQ(
        Store->Get(std::string(Velmora::Settings::CORRUPT_SAVE_KEY_PREFIX) + "1800000000").value_or(""), "garbage");
}

TEST_F(ClientLoadTest, PausingOrQuittingBeforeTheLoadWritesNothing)
{
    const std::string stored = Velmora::Testing::TinyGameData(R"({"Experience":99})");
    Store->Set(Velmora::Settings::GAME_SAVE_KEY, stored);
    // The game state isn't loaded yet at this point. A write here would replace the stored player
    // and his 99 experience with that unloaded state.
    Game->OnApplicationPause(true);
    Game->OnApplicationQuit();
    EXPECT_EQ(StoredSave(), stored);

    ASSERT_TRUE(Game->LoadSave());
    // The same call does write once a load has succeeded, and the player's 99 experience comes
    // through the load and the save unchanged.
    Game->OnApplicationQuit();
    QuorlinLogic::GameSave saved;
    ASSERT_TRUE(Harrowby::JsonSerializer().TryDeserialize(StoredSave(), saved));
    EXPECT_EQ(saved.Player->Experience, 99);
    EXPECT_TRUE(saved.Config) << "written in full after the load";
}

TEST_F(ClientLoadTest, OfflineRequestsFailThroughTheirCallbackOnTheNextFrame)
{
    ASSERT_TRUE(Game->LoadSave());
    int answers = 0;
    // Starts as true so that a callback that is not called can't pass for a failed request.
    // Failure is told by a null response, which sets this to false.
    bool gotResponse = true;
    // The test keeps no pointer to the request after this statement. The callback holds references
    // to the two locals above, so it has to be answered before the test ends; the count of one
    // also rules out a second answer.
    std::make_shared<QuorlinLogic::SetVipStatusRequest>("tx-1", [&](const QuorlinLogic::RequestResponse* response) {
        ++answers;
        gotResponse = response != nullptr;
    })->Send();
    RunFrames(1);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(gotResponse);
}

} // namespace

namespace {

// The headless game earns by taps and by income objects on the injected clock, and buys in every
// buying mode, with the packaged clean game data.
TEST_F(ClientLoadTest, TheHeadlessGameEarnsByTapsAndIncomeObjectsAndBuysInEveryMode)
{
    using QuorlinLogic::BuyingMode;
    ASSERT_TRUE(Game->LoadSave());
    GameManager::EnableUpdate();
    auto& pocket = GameManager::Pocket();
    auto first = GameManager::IncomeObjects().GetById(1);
    ASSERT_NE(first, nullptr);
    // The amounts checked further down build on this zero.
    ASSERT_EQ(first->Amount, 0);

    // Taps pay before anything is owned.
    double before = pocket.Jules().Amount();
    pocket.Click(false);
    EXPECT_GT(pocket.Jules().Amount(), before);

    // Nothing is spent when nothing can be bought.
    GameManager::Settings().SetCurrentBuyingMode(BuyingMode::Single);
    // Takes away what the tap has just paid, so that even a single unit is out of reach.
    pocket.Jules().Initialize(0);
    EXPECT_FALSE(first->Buy());
    EXPECT_EQ(first->Amount, 0);

    struct Case {
        BuyingMode Mode;
        int Added;
    };
    // The cases run in this order on the same object, so its amount goes from 0 to 1, then 11,
    // then 111.
    const Case cases[] = {{BuyingMode::Single, 1}, {BuyingMode::Ten, 10}, {BuyingMode::Hundred, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Mode));
        GameManager::Settings().SetCurrentBuyingMode(c.Mode);
        // The price is asked after the mode is set, because it covers the whole batch the mode
        // buys. The wallet then gets precisely this sum, and a purchase that charged more or less
        // would not leave 0.
        double price = first->GetCurrentCost();
        pocket.Jules().Initialize(price);
        int amount = first->Amount;
        ASSERT_TRUE(first->Buy());
        EXPECT_EQ(first->Amount, amount + c.Added);
        EXPECT_EQ(pocket.Jules().Amount(), 0);
    }

    // Max buys what the Jules held pay for, in one purchase.
    GameManager::Settings().SetCurrentBuyingMode(BuyingMode::Max);
    // Funds of three and a half times the next unit's price. How many units that pays for depends
    // on how the price grows, so the test asks the object instead of fixing a number.
    pocket.Jules().Initialize(first->GetSingleCost(first->Amount) * 3.5);
    int amount = first->Amount;
    // Asked before the purchase, since Buy changes both the amount owned and the Jules that this
    // answer depends on.
    int expected = first->GetAmountToBuyForMax();
    ASSERT_GT(expected, 0);
    ASSERT_TRUE(first->Buy());
    EXPECT_EQ(first->Amount, amount + expected);

    // Owned objects pay over time on the injected clock.
    before = pocket.Jules().Amount();
    RunFrames(40, 0.25); // ten seconds
    // The baseline was read after the Max purchase and no tap follows it, so the increase comes
    // from the income of the owned units.
    EXPECT_GT(pocket.Jules().Amount(), before);
}

} // namespace
