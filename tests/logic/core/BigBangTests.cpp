// The big bang: the run's Watts become experience, the player record stays, the run starts again
// from the clean game data and is saved at once; the boosted form; no offline income afterwards.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/JsonSerializer.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/INetworkManager.hpp"
#include "logic/backend/Request.hpp"
#include "logic/core/BackgroundBehaviourManager.hpp"
#include "logic/core/BigBangFixture.hpp"
#include "logic/core/GameSave.hpp"
#include "logic/core/IterationData.hpp"
#include "logic/core/Player.hpp"
#include "logic/economy/PassiveIncomeInformation.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/items/ItemModel.hpp"
#include "logic/items/ItemTemplates.hpp"
#include "logic/items/Items.hpp"

namespace QuorlinLogic::Testing {
namespace {

using BigBangTest = BigBangFixture;

// Follows one big bang from the loaded save to the text it writes, checking the live objects first
// and then the same values read back from that text.
TEST_F(BigBangTest, WattsBecomeFlooredExperienceAndTheSavedRunIsTheCleanOne)
{
    LoadAndPlay(RunSave(150.7, 10));
    Player* player = GameManager::Player();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetCurrentLevel(), 1);
    EXPECT_TRUE(player->IsAbleToMakeBigBang());
    EXPECT_EQ(player->GetExpToAddAfterBigBang(), 301) << "150.7 Watts times 2, rounded down";
    // Drops anything saved during loading, so the size check below counts only what the big bang
    // itself writes.
    Saved.clear();

    player->MakeBigBang();

    EXPECT_EQ(BigBangsDone, 1);
    // Compares the pointers: callers that hold the Player across a big bang keep a valid record.
    // The assertion is fatal because everything below reads through that pointer.
    ASSERT_EQ(GameManager::Player(), player) << "the same player record goes on";
    // The 10 experience from the save plus 301 gained. With thresholds 100 and 200 both passed,
    // the level is 1 + 2 = 3.
    EXPECT_EQ(player->Experience, 311);
    EXPECT_EQ(player->GetCurrentLevel(), 3) << "both thresholds passed";
    EXPECT_EQ(player->NumberOfDoneBigBangs, 1u);
    EXPECT_EQ(GameManager::Pocket().Watts().Amount(), 0);
    // The loaded run had 500 Jules, so 0 shows that the wallet came from the clean data and was
    // not carried over.
    EXPECT_EQ(GameManager::Pocket().Jules().Amount(), 0) << "the clean run's wallet";
    EXPECT_EQ(GameManager::Pocket().Premium().Amount(), 7) << "gems stay";

    ASSERT_EQ(Saved.size(), 1u) << "saved at once";
    GameSave read;
    ASSERT_TRUE(Harrowby::JsonSerializer().TryDeserialize(Saved.back(), read));
    // Both parts are pointers that a save text may leave unset, so they are checked before being
    // dereferenced.
    ASSERT_TRUE(read.Player && read.IterationData);
    EXPECT_EQ(read.IterationData->WattsNew, 0);
    EXPECT_EQ(read.IterationData->JulesNew, 0);
    EXPECT_EQ(read.Player->Experience, 311);
    EXPECT_EQ(read.Player->NumberOfDoneBigBangs, 1u);
    // The clean data has an empty Player, so 55 clicks, 7 gems and species 3 can only come from
    // the record that was kept.
    EXPECT_EQ(read.Player->NumberOfClicks, 55u);
    EXPECT_EQ(read.Player->Premium, 7);
    ASSERT_TRUE(read.Player->UnlockedSpecies);
    EXPECT_EQ(read.Player->UnlockedSpecies->count(3), 1u);
}

// Keeps every request it is handed.
class KeptRequests : public INetworkManager {
public:
    // In order of arrival. Holding the shared pointers keeps each request alive for inspection
    // after the sender has let go of it.
    std::vector<std::shared_ptr<Request>> Sent;
    void Send(std::shared_ptr<Request> request) override { Sent.push_back(std::move(request)); }
    // Ignores the key and the delay and records at once, so a test sees delayed requests without
    // moving the clock.
    void SendOnceDelayed(const std::string&, int, std::shared_ptr<Request> request) override { Send(request); }
    void Loop() override { }
};

TEST_F(BigBangTest, ALoggedInPlayersCloudSaveIsUploadedAfterwards)
{
    auto network = std::make_shared<KeptRequests>();
    GameManager::RegisterNetworkManager(network);
    LoadAndPlay(RunSave(10, 0));
    GameManager::Player()->MakeBigBang();
    // No user has been set yet, so the big bang must work without handing anything to the network.
    EXPECT_TRUE(network->Sent.empty()) << "logged out: nothing to upload to";

    // The first big bang used up the Watts, so the run is loaded again before the second one. That
    // also starts the player record afresh, which is why the upload below counts 1 big bang and
    // not 2.
    LoadAndPlay(RunSave(10, 0));
    auto record = std::make_shared<UserModel>();
    record->UserId = "user-1";
    GameManager::Backend().SetLoggedInUser(std::make_shared<User>(record));
    GameManager::Player()->MakeBigBang();
    ASSERT_EQ(network->Sent.size(), 1u);
    EXPECT_EQ(network->Sent[0]->Route(), "users/saveUser");
    std::optional<Request::Pairs> params = network->Sent[0]->GetParams();
    ASSERT_TRUE(params);
    // Searches the serialized save inside the first parameter. Finding the raised counter there
    // proves that the upload was built after the reset and not from the old state.
    EXPECT_NE(params->front().second.find("\"NumberOfDoneBigBangs\":1"), std::string::npos) << "the new run's record";
    // The user and the network manager were set by this test and not by the fixture, so the test
    // takes them back itself.
    GameManager::Backend().SetLoggedInUser(nullptr);
    GameManager::RegisterNetworkManager(nullptr);
}

TEST_F(BigBangTest, IsRefusedBelowOneWattOrWithoutCleanData)
{
    LoadAndPlay(RunSave(0.5, 10));
    Player* player = GameManager::Player();
    Saved.clear();
    player->MakeBigBang();
    EXPECT_TRUE(Log.Has(Platform::LogLevel::Warning, "Tried to make big bang without any watts"));

    // Fills the wallet directly so that the Watts check passes and the second call gets as far as
    // the missing clean data.
    GameManager::Pocket().Watts().Initialize(40);
    GameManager::RegisterLoadConfigFunc(nullptr);
    player->MakeBigBang();
    EXPECT_TRUE(Log.Has(Platform::LogLevel::Warning, "Can't make big bang because clear config of the game is null"));

    // Both refusals must happen before anything is changed: experience, counter, wallet, event and
    // save are all as they were, including the 40 Watts set above.
    EXPECT_EQ(player->Experience, 10);
    EXPECT_EQ(player->NumberOfDoneBigBangs, 0u);
    EXPECT_EQ(GameManager::Pocket().Watts().Amount(), 40);
    EXPECT_EQ(BigBangsDone, 0);
    EXPECT_TRUE(Saved.empty());
}

TEST_F(BigBangTest, TheBoostSpendsAnOwnedPotionAndIsClearedWithoutOne)
{
    struct Case {
        double Potions;
        double ExpectedExperience;
        double PotionsLeft;
    };
    // The boost item must exist as a template. Its id 116 is the ExpBoostPotionItemId in the
    // fixture's configuration.
    auto templates = std::make_shared<ItemTemplates>();
    auto potion = std::make_shared<ItemModel>();
    potion->Id = 116;
    templates->Items.push_back(potion);
    GameManager::Items().Refresh(templates);
    // 301 experience; the default boost adds 50 percent, rounded down.
    for (const Case& c : {Case{2, 451, 1}, Case{0, 301, 0}}) {
        SCOPED_TRACE(c.Potions);
        LoadAndPlay(RunSave(150.7, 0));
        Player* player = GameManager::Player();
        player->GetInventory().ItemIdToAmount = std::map<int, double>{{116, c.Potions}};
        // The flag is set by hand even for the case with 0 potions: the big bang must then give
        // the plain 301 and still clear the flag, so that a boost without a potion does not wait
        // for the next run.
        player->IsNextBigBangBoosted = true;

        player->MakeBigBang();

        // With two potions, 301 times 1.5 is 451.5, rounded down to 451, and one potion is left.
        EXPECT_EQ(player->Experience, c.ExpectedExperience);
        EXPECT_FALSE(player->IsNextBigBangBoosted);
        EXPECT_EQ(player->GetInventory().GetAmount(116), c.PotionsLeft);
    }
    // Item templates were loaded by this test, so they are emptied again for the ones that follow.
    GameManager::Items().Refresh(nullptr);
    EXPECT_EQ(Player::GetBoostedExtValue(1000), 1500);
}

TEST_F(BigBangTest, NoPerWattRateGivesNoExperienceButStillResetsTheRun)
{
    LoadAndPlay(R"({"Version":3,"Player":{"Experience":5},"Config":{"Version":2,"ExperiencePerWatt":0},
        "IterationData":{"JulesNew":900,"WattsNew":20,"CurrentAgeType":1,"SaveTimeStamp":1699920000}})");
    Player* player = GameManager::Player();
    // The two checks differ on purpose in what they look at: 20 Watts at rate 0 are worth no
    // experience, so the player is not reported as able, yet MakeBigBang only needs the Watts and
    // clean data and still goes through.
    EXPECT_FALSE(player->IsAbleToMakeBigBang());
    player->MakeBigBang();
    EXPECT_EQ(player->Experience, 5);
    EXPECT_EQ(GameManager::Pocket().Jules().Amount(), 0);
    EXPECT_EQ(BigBangsDone, 1);
}

TEST_F(BigBangTest, OfflineIncomeIsOfferedForAnOldSaveButNotForTheNeverSavedCleanRun)
{
    // Three hours, 10800 seconds, lie between the save's timestamp and the controlled clock.
    LoadAndPlay(RunSave(150.7, 0, 3 * 3600));
    std::shared_ptr<PassiveIncomeInformation> information;
    EXPECT_TRUE(GameManager::BackgroundBehaviour().TryGetPasivIncomeInformation(information))
        << "a save written hours ago is offered its offline income";

    // A pending offer of the old run is dropped too.
    GameManager::Initialize(RunSave(150.7, 0, 3 * 3600));
    // Runs while the old run's offer is still open, since nothing has taken it after this second
    // load.
    GameManager::Player()->MakeBigBang();
    EXPECT_FALSE(GameManager::BackgroundBehaviour().TryGetPasivIncomeInformation(information))
        << "the clean data's save time 0 is no absence since the epoch";
}

} // namespace
} // namespace QuorlinLogic::Testing
