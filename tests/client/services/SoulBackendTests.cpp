// The soul of the god against a loopback server through the client transport: the enhance attempt
// with its form fields and the save, the booster spent only for an Ok answer with data, the stone
// craft's alerts before its result, a refused stone craft that changes nothing, and the reset whose
// envelope brings the user without enhances.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/services/BackendTransportFixture.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/items/Craft.hpp"
#include "logic/items/Crafts.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/items/ItemTemplates.hpp"
#include "logic/items/Items.hpp"
#include "logic/items/SoulOfTheGod.hpp"
#include "support/LoopbackServer.hpp"

namespace Velmora::Testing {
namespace {

using QuorlinLogic::GameManager;
using ::Testing::RecordedRequest;
using ::Testing::Reply;

// Soul and craft actions of the logic run through the client transport against routes with canned
// answers. Each test sets a route, starts an action and calls Settle, which carries the request
// out and the answer back; only then are the recorded requests and the player's state compared.
// SetUp fills the global GameManager with item templates, one soul effect and a user who already
// has one enhance. Enhance results come back through an event that the fixture collects in
// Results, while crafts and resets report through a callback.
constexpr const char* ENHANCE_ROUTE = "/api/users/enhance/enhance";
constexpr const char* CRAFT_ROUTE = "/api/users/enhance/craft";
constexpr const char* RESET_ROUTE = "/api/users/enhance/reset/";

class SoulBackendTest : public BackendTransportFixture {
protected:
    // STONE is the one id registered as a server item below, so a finished craft does not add it
    // to the local inventory.
    enum Ids { STARDUST = 7, STONE = 302, BOOSTER = 311 };

    // One entry for each event received. An empty optional means that the event came with a null
    // result, which differs from no event at all.
    std::vector<std::optional<int>> Results;

    void SetUp() override
    {
        BackendTransportFixture::SetUp();
        auto templates = std::make_shared<QuorlinLogic::ItemTemplates>();
        auto add = [&](int id, bool server) {
            auto model = std::make_shared<QuorlinLogic::ItemModel>();
            model->Id = id;
            model->Amount = 1;
            model->NameTag = "NAME_" + std::to_string(id);
            model->IsServerItem = server;
            templates->Items.push_back(model);
        };
        add(3, false);
        add(STARDUST, false);
        add(STONE, true);
        add(BOOSTER, false);
        GameManager::Items().Refresh(templates);
        auto soul = std::make_shared<QuorlinLogic::SoulOfTheGodConfigModel>();
        // Effect 2 belongs to stone 302 and is worth 0.05 per enhance. The user's Enhances list
        // names effects by this id, so {2} totals 0.05 and {2,2} totals 0.1.
        soul->Effects.push_back({2, STONE, 0.05, 0});
        GameManager::Backend().SetSoulOfTheGodConfig(soul);
        auto user = std::make_shared<QuorlinLogic::UserModel>();
        user->UserId = "user-1";
        user->Enhances = std::vector<int>{2};
        GameManager::Settings().SetUserId("user-1");
        GameManager::Backend().SetLoggedInUser(std::make_shared<QuorlinLogic::User>(user));
        // The subscription is keyed by the fixture's address and its handler writes to the
        // fixture, so TearDown has to remove it under the same key before the fixture is gone.
        GameManager::EventManager().OnSoulOfTheGodUpgradeResult.Add(
            this, [this](const QuorlinLogic::SoulOfTheGodEnhanceResultModel* result) {
                Results.push_back(result ? std::optional<int>(result->Result) : std::nullopt);
            });
    }
    void TearDown() override
    {
        GameManager::EventManager().OnSoulOfTheGodUpgradeResult.Remove(this);
        GameManager::Items().Refresh(nullptr);
        BackendTransportFixture::TearDown();
    }

    static QuorlinLogic::SoulOfTheGod& Soul() { return GameManager::Backend().SoulOfTheGod(); }
    double Owned(int id) { return ThePlayer().GetInventory().GetAmount(id); }
};

TEST_F(SoulBackendTest, AnEnhanceSendsItsFieldsWithTheSaveAndSpendsTheBoosterOnlyOnOkWithData)
{
    // The cases share this stock: the first spends one of the three, and the other four must leave
    // the remaining two alone. BoostersAfter is thus a running count, and the order of the cases
    // matters.
    ThePlayer().GetInventory().AddItem(BOOSTER, 3);
    struct Case {
        const char* Name;
        Reply Answer;
        std::optional<int> Result;
        double BoostersAfter;
    };
    // Three of the four failing cases arrive with HTTP status 200, and two of them even carry a
    // Result. Neither the transport's status nor the presence of data is enough: the envelope's
    // own status must be good and no alert may come with it.
    const Case cases[] = {
        {"a success whose envelope brings the new enhance",
            Reply{200, R"({"status":200,"data":{"Result":1},"user":{"UserId":"user-1","Enhances":[2,2]}})"}, 1, 2},
        {"an Ok answer without data", Reply{200, R"({"status":200})"}, std::nullopt, 2},
        {"an error status", Reply{200, R"({"status":500,"data":{"Result":1}})"}, std::nullopt, 2},
        {"a server alert", Reply{200, R"({"status":200,"alert":"Try later","data":{"Result":1}})"}, std::nullopt, 2},
        {"a broken answer", Reply{502, "<html>"}, std::nullopt, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Results and requests are cleared for each case, so the counts below belong to a single
        // attempt.
        Results.clear();
        Server.ClearRequests();
        Server.SetRoute(ENHANCE_ROUTE, c.Answer);
        Soul().UpgradeSoulOfTheGod(STONE, BOOSTER, 4);
        Settle();
        std::vector<RecordedRequest> sent = Server.Requests();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].Method, "POST");
        EXPECT_EQ(sent[0].Path, ENHANCE_ROUTE);
        EXPECT_EQ(sent[0].Param("stoneId"), "302");
        EXPECT_EQ(sent[0].Param("boosterId"), "311");
        EXPECT_EQ(sent[0].Param("enhanceSkillBooster"), "4");
        // Only the presence of the save is checked, not its text.
        EXPECT_TRUE(sent[0].Param("save").has_value());
        // Comparing the whole list also proves that each attempt raises exactly one event, with a
        // null result when it fails.
        EXPECT_EQ(Results, std::vector<std::optional<int>>{c.Result});
        EXPECT_EQ(Owned(BOOSTER), c.BoostersAfter);
    }
    // The success's envelope refreshed the user: the total counts the new enhance.
    EXPECT_DOUBLE_EQ(Soul().GetPlayersSoulEffectValue(QuorlinLogic::SoulOfTheGodEnhanceType::ExperienceBoost), 0.1);
}

TEST_F(SoulBackendTest, AStoneCraftShowsItsAlertsBeforeItsResultAndARefusalChangesNothing)
{
    auto recipe = std::make_shared<QuorlinLogic::CraftModel>();
    recipe->Id = 40;
    recipe->Reward = std::make_shared<QuorlinLogic::Reward>();
    recipe->Reward->ItemIdsAmount = {{STONE, 1}};
    // One craft costs 5 stardust: of the 12 added below, a refusal leaves 12 and a success leaves
    // 7.
    recipe->Slots = {{STARDUST, 5}};
    recipe->Cooldown = 60;
    // The recipe has to be in the save before Initialize reads it, otherwise GetCraft(40) finds
    // nothing.
    Save->Crafts.emplace({recipe});
    GameManager::Crafts().Initialize(*Save);
    std::shared_ptr<QuorlinLogic::Craft> craft = GameManager::Crafts().GetCraft(40);
    ASSERT_TRUE(craft);
    ThePlayer().GetInventory().AddItem(STARDUST, 12);

    // Refused: the server's tag and message are shown, then the craft reports back; nothing counted.
    Server.SetRoute(CRAFT_ROUTE,
        Reply{
            200, R"({"status":200,"data":{"Result":false,"AlertTag":"NOT_NOW","AlertMessage":"The forge is cold"}})"});
    std::vector<std::string> alertsAtFinish;
    int finished = 0;
    // The shown alerts are copied inside the callback. Looking at them after Settle would not tell
    // whether they came before the craft reported back.
    craft->MakeCraft([&] {
        ++finished;
        alertsAtFinish = Alerts->Shown;
    });
    // Checked before Settle: the block starts with the request and is lifted once the answer has
    // been handled.
    EXPECT_TRUE(Blocker->Blocked);
    Settle();
    EXPECT_EQ(finished, 1);
    // The tag is recorded as it stands and the message with a leading "!", in that order.
    EXPECT_EQ(alertsAtFinish, (std::vector<std::string>{"NOT_NOW", "!The forge is cold"}));
    EXPECT_FALSE(Blocker->Blocked);
    EXPECT_EQ(Owned(STARDUST), 12);
    EXPECT_FALSE(craft->HaveCooldown());
    EXPECT_EQ(ThePlayer().NumberOfCrafts, 0u);
    std::vector<RecordedRequest> sent = Server.Requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Path, CRAFT_ROUTE);
    EXPECT_EQ(sent[0].Param("stoneId"), "302");
    EXPECT_EQ(sent[0].Param("amount"), "1");
    EXPECT_TRUE(sent[0].Param("save").has_value());

    // Made: the local completion runs (the stone itself comes with the server's inventory).
    Alerts->Shown.clear();
    Server.SetRoute(CRAFT_ROUTE, Reply{200, R"({"status":200,"data":{"Result":true}})"});
    craft->MakeCraft([&] { ++finished; });
    Settle();
    EXPECT_EQ(finished, 2);
    EXPECT_TRUE(Alerts->Shown.empty());
    // 12 - 5 = 7: the slots are paid only now, along with the cooldown and the craft count.
    EXPECT_EQ(Owned(STARDUST), 7);
    EXPECT_TRUE(craft->HaveCooldown());
    EXPECT_EQ(ThePlayer().NumberOfCrafts, 1u);
    EXPECT_EQ(Owned(STONE), 0);
}

TEST_F(SoulBackendTest, AResetEndsTheWaitAndItsUserEmptiesTheTotals)
{
    EXPECT_DOUBLE_EQ(Soul().GetPlayersSoulEffectValue(QuorlinLogic::SoulOfTheGodEnhanceType::ExperienceBoost), 0.05);
    // The answer has no data, only a user with an empty Enhances list; taking over that user is
    // what brings the total from 0.05 to 0.
    Server.SetRoute(RESET_ROUTE, Reply{200, R"({"status":200,"user":{"UserId":"user-1","Enhances":[]}})"});
    int finished = 0;
    // The callback has no argument: it tells that the wait is over, not whether the reset
    // succeeded.
    Soul().ResetSoulOfTheGod([&] { ++finished; });
    Settle();
    EXPECT_EQ(finished, 1);
    std::vector<RecordedRequest> sent = Server.Requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Method, "GET");
    EXPECT_EQ(sent[0].Path, RESET_ROUTE);
    EXPECT_TRUE(sent[0].Params.empty());
    EXPECT_EQ(Soul().GetPlayersSoulEffectValue(QuorlinLogic::SoulOfTheGodEnhanceType::ExperienceBoost), 0);

    // An alert or a broken answer ends the wait too.
    Server.SetRoute(RESET_ROUTE, Reply{200, R"({"status":200,"alert":"Not today"})"});
    Soul().ResetSoulOfTheGod([&] { ++finished; });
    Settle();
    Server.SetRoute(RESET_ROUTE, Reply{500, ""});
    Soul().ResetSoulOfTheGod([&] { ++finished; });
    Settle();
    // The counter runs on through all three resets, so 3 means one callback each for the success,
    // the alert and the HTTP 500.
    EXPECT_EQ(finished, 3);
}

} // namespace
} // namespace Velmora::Testing
