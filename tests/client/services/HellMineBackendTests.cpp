// The hell mine against a loopback server through the client transport: the four requests with
// their parameters and input blocking, the envelope's user and mine records before the handler,
// a double tap that is not sent, answers dropped by a server alert or never coming, and the potion
// spent only on success.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/services/BackendTransportFixture.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/User.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameSave.hpp"
#include "logic/core/Player.hpp"
#include "logic/economy/Skill.hpp"
#include "logic/economy/SkillTree.hpp"
#include "logic/events/HellMine.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/items/ItemModel.hpp"
#include "logic/items/ItemTemplates.hpp"
#include "logic/items/Items.hpp"
#include "support/LoopbackServer.hpp"

namespace Velmora::Testing {
namespace {

using QuorlinLogic::GameManager;
using ::Testing::RecordedRequest;
using ::Testing::Reply;

// RequestsTo compares paths exactly, so the trailing slash is part of the route; the potion's
// route has none.
constexpr const char* ACTION_ROUTE = "/api/users/hellMineAction/";
constexpr const char* DOWN_ROUTE = "/api/users/hellMineGoDown/";
constexpr const char* POT_ROUTE = "/api/users/useStaminaPotion";
constexpr const char* REFRESH_ROUTE = "/api/users/hellMineRefresh/";
constexpr int POTION = 119;
// Must stay equal to the TemplateId 120 written in the dig's answer, or the drop check would count
// another item.
constexpr int ELEMENT = 120;

// Each test starts from the same mine: 5 stamina of at most 10, one slot that can be dug and one
// that leads down.
class HellMineBackendTest : public BackendTransportFixture {
protected:
    QuorlinLogic::HellMine& Mine() { return GameManager::Backend().HellMine(); }

    void SetUp() override
    {
        BackendTransportFixture::SetUp();
        auto templates = std::make_shared<QuorlinLogic::ItemTemplates>();
        for (int id : {POTION, ELEMENT}) {
            auto model = std::make_shared<QuorlinLogic::ItemModel>();
            model->Id = id;
            model->Amount = 1;
            templates->Items.push_back(model);
        }
        GameManager::Items().Refresh(templates);
        // A chosen skill gives the catalyst drop modifier a value.
        auto skill = std::make_shared<QuorlinLogic::Skill>();
        skill->Id = 70;
        skill->Type = QuorlinLogic::SkillType::CatalystDropModifier;
        // 0.25 is exact in binary floating point, so the request parameter can be compared with
        // the text "0.25".
        skill->Modifier = 0.25f;
        Save->Skills = std::vector<std::shared_ptr<QuorlinLogic::Skill>>{skill};
        // The save supplies the skill and this set marks it as chosen by its id. Both are filled
        // before SkillsChanged and Initialize, so the modifier is worked out from them.
        ThePlayer().ActiveSkills = std::set<int>{70};
        ThePlayer().SkillsChanged();
        GameManager::Skills().Initialize(*Save);
        auto config = std::make_shared<QuorlinLogic::HellMineConfigModel>();
        config->MaximumStamina = 10;
        config->SecondsForOneStamina = 600;
        GameManager::Backend().SetHellMineConfig(config);
        LogInWithVip(0);
        GameManager::Settings().SetUserId("user-1"); // the answers' records carry the stored id
        // Needs the login above, as it writes through the logged-in user. 5 differs from the 4 and
        // 10 in the answers, so a user record that was applied can be told from one that was not.
        GameManager::Backend().LoggedInUser()->Data()->Stamina = 5;
        auto record = std::make_shared<QuorlinLogic::HellMineModel>();
        // Slot 1 has one action left, so acting on it digs. Slot 2 has none and its last flag is
        // set, and acting on it goes to the descent route instead.
        record->FieldSlots = {{true, 1, 0, 1, false}, {true, 2, 0, 0, true}};
        // A finish time one day ahead on the server's clock keeps the mine running throughout a
        // test.
        record->FinishTs = QuorlinLogic::Timer::ServerTimestamp() + 86400;
        Mine().Refresh(record);
    }
    void TearDown() override
    {
        GameManager::Items().Refresh(nullptr);
        // The save's skills are cleared before Initialize runs again, so the shared skill tree
        // lets go of the test's modifier while the fixture's save can still be used.
        Save->Skills.reset();
        GameManager::Skills().Initialize(*Save);
        BackendTransportFixture::TearDown();
    }

    // Returns copies in the order of arrival. Filtering by path keeps the counts right even when
    // other requests reach the same server.
    std::vector<RecordedRequest> RequestsTo(const std::string& path) const
    {
        std::vector<RecordedRequest> found;
        for (const RecordedRequest& request : Server.Requests())
            if (request.Path == path)
                found.push_back(request);
        return found;
    }
    double Potions() { return ThePlayer().GetInventory().GetAmount(POTION); }
};

TEST_F(HellMineBackendTest, ADigSendsItsSlotAndModifierAndTheEnvelopeComesBeforeTheHandler)
{
    // The answer spends a point, deepens nothing, digs the slot out and drops an element.
    Server.SetRoute(ACTION_ROUTE,
        Reply{200,
            R"({"status":200,"user":{"UserId":"user-1","Stamina":4,"MineFloor":2},)"
            R"("data":{"Reward":{"Items":[{"TemplateId":120,"Amount":2}]},)"
            R"("FieldSlot":{"IsActive":true,"SlotId":1,"SlotType":0,"NumberOfActionsLeft":0}}})",
            "application/json", 0, true});
    // -1 can never come from the answer, so it would show that the handler did not run.
    int staminaAtRefresh = -1;
    // Reads the stamina at the moment the slot event fires: 4 means the envelope's user record was
    // already applied, 5 would mean the handler ran first. The lambda refers to a local, so it is
    // removed under the same key before the test ends.
    GameManager::EventManager().OnSlotRefreshed.Add(this, [&](int) { staminaAtRefresh = Mine().Stamina(); });
    Mine().DoActionOnSlot(Mine().FieldSlots()[0]);
    // The answer is held back by the server, so the blocker and the double tap are checked while
    // the request is still in flight.
    ASSERT_TRUE(Server.WaitForRequests(1));
    EXPECT_TRUE(Blocker->Blocked);
    Mine().DoActionOnSlot(Mine().FieldSlots()[0]); // a double tap is not sent
    Server.ReleaseHeld();
    Settle();
    GameManager::EventManager().OnSlotRefreshed.Remove(this);

    std::vector<RecordedRequest> digs = RequestsTo(ACTION_ROUTE);
    ASSERT_EQ(digs.size(), 1u);
    EXPECT_EQ(digs[0].Method, "GET");
    EXPECT_EQ(digs[0].Params, (::Testing::Pairs{{"slotId", "1"}, {"catalystDropModifier", "0.25"}}));
    EXPECT_FALSE(Blocker->Blocked);
    EXPECT_TRUE(Mine().IsSlotActionAvaiable);
    EXPECT_EQ(staminaAtRefresh, 4);
    // The floor comes from MineFloor in the user record, not from the dig's data.
    EXPECT_EQ(Mine().Floor(), 2);
    // The setup gave this slot one action; the FieldSlot in the answer brings it to 0.
    EXPECT_EQ(Mine().FieldSlots()[0]->NumberOfActionsLeft(), 0);
    EXPECT_EQ(ThePlayer().GetInventory().GetAmount(ELEMENT), 2) << "the drop is granted once";
    EXPECT_TRUE(Alerts->Shown.empty());
}

TEST_F(HellMineBackendTest, EveryWayADigEndsFreesTheLockAndTheBlocker)
{
    struct Case {
        const char* Name;
        Reply Answer;
        // The exact list of alerts expected. Text sent by the server is shown with "!" in front,
        // while the other failures share one message key.
        std::vector<std::string> Alerts;
    };
    const Case cases[] = {
        {"a server alert", Reply{200, R"({"status":200,"alert":"Mine is resting"})"}, {"!Mine is resting"}},
        {"an error status", Reply{500, R"({"status":500})"}, {"WE_CANT_CONNECT_TO_SERVER"}},
        {"a refusal in the envelope", Reply{200, R"({"status":403})"}, {"WE_CANT_CONNECT_TO_SERVER"}},
        {"data that does not read", Reply{200, R"({"status":200,"data":"[1,2"})"}, {"WE_CANT_CONNECT_TO_SERVER"}},
        {"no envelope", Reply{200, "not json"}, {"WE_CANT_CONNECT_TO_SERVER"}},
        {"no answer before the time-out", Reply{200, R"({"status":200})", "application/json", 0, true},
            {"WE_CANT_CONNECT_TO_SERVER"}},
    };
    // The cases run on one mine and one slot, so each dig can be sent only if the case before it
    // freed the lock and left the slot's action unspent.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Alerts->Shown.clear();
        Server.ClearRequests();
        Server.SetRoute(ACTION_ROUTE, c.Answer);
        Mine().DoActionOnSlot(Mine().FieldSlots()[0]);
        Settle();
        // Matters for the time-out case: Settle has run until the client gave up, and the server's
        // held answer is let go before the next case sets its route.
        Server.ReleaseHeld();
        EXPECT_EQ(Alerts->Shown, c.Alerts);
        EXPECT_TRUE(Mine().IsSlotActionAvaiable);
        EXPECT_FALSE(Blocker->Blocked);
        EXPECT_EQ(Mine().FieldSlots()[0]->NumberOfActionsLeft(), 1);
        // A failed dig is not sent again by itself; a retry would make this 2.
        EXPECT_EQ(RequestsTo(ACTION_ROUTE).size(), 1u);
    }
}

TEST_F(HellMineBackendTest, TheDescentAndTheRefreshGoOutAsTheServerExpects)
{
    Server.SetRoute(DOWN_ROUTE,
        Reply{200,
            R"({"status":200,"user":{"UserId":"user-1","Stamina":5,"MineFloor":4},)"
            R"("hellMine":{"MineType":1,"FinishTs":1e10,"FieldSlots":[{"IsActive":true,"SlotId":9}]}})"});
    // This slot carries SlotId 2, which is the slotId expected in the descent's parameters.
    Mine().DoActionOnSlot(Mine().FieldSlots()[1]);
    EXPECT_TRUE(Blocker->Blocked);
    Settle();
    std::vector<RecordedRequest> descents = RequestsTo(DOWN_ROUTE);
    ASSERT_EQ(descents.size(), 1u);
    EXPECT_EQ(descents[0].Params, (::Testing::Pairs{{"slotId", "2"}, {"catalystDropModifier", "0.25"}}));
    EXPECT_FALSE(Blocker->Blocked);
    EXPECT_EQ(Mine().Floor(), 4);
    EXPECT_EQ(Mine().MineType(), 1);
    // The envelope's mine record replaces the whole field: the two slots from the setup give way
    // to the single slot 9.
    ASSERT_EQ(Mine().FieldSlots().size(), 1u);
    EXPECT_EQ(Mine().FieldSlots()[0]->SlotId(), 9);

    // The refresh: no parameters, no blocking, and a configuration in the data replaces the mine's.
    Server.SetRoute(
        REFRESH_ROUTE, Reply{200, R"({"status":200,"data":{"MaximumStamina":20,"SecondsForOneStamina":300}})"});
    // The last argument decides whether input is blocked: false here, true for the failing refresh
    // below.
    Mine().Backend().RefreshConfig(nullptr, false);
    EXPECT_FALSE(Blocker->Blocked);
    Settle();
    std::vector<RecordedRequest> refreshes = RequestsTo(REFRESH_ROUTE);
    ASSERT_EQ(refreshes.size(), 1u);
    EXPECT_TRUE(refreshes[0].Params.empty());
    EXPECT_EQ(Mine().MaxStamina(), 20);
    // The new configuration is also written as text to the client's store, not just held in
    // memory.
    EXPECT_NE(Store->Texts["HellMineConfig"].find(R"("MaximumStamina":20)"), std::string::npos);

    // A failed refresh keeps the configuration.
    Server.SetRoute(REFRESH_ROUTE, Reply{500, R"({"status":500})"});
    bool answered = false;
    // The flag turns true only if the callback runs and is given no configuration, so both are
    // checked at once.
    Mine().Backend().RefreshConfig([&](auto config, bool) { answered = config == nullptr; }, true);
    EXPECT_TRUE(Blocker->Blocked);
    Settle();
    EXPECT_TRUE(answered);
    EXPECT_FALSE(Blocker->Blocked);
    EXPECT_EQ(Mine().MaxStamina(), 20);
}

TEST_F(HellMineBackendTest, APotionIsSpentOnlyWhenTheServerAgreed)
{
    // Replaces the whole inventory, so the count starts at exactly 2 potions.
    ThePlayer().GetInventory().ItemIdToAmount = std::map<int, double>{{POTION, 2}};
    struct Case {
        const char* Name;
        Reply Answer;
        // Potions left after the case. The stock carries over from case to case, 2, 2 and then 1,
        // so the successful use has to stay last.
        double Left;
    };
    const Case cases[] = {
        {"an error status", Reply{500, R"({"status":500})"}, 2},
        {"a server alert", Reply{200, R"({"status":200,"alert":"Banned"})"}, 2},
        {"ok", Reply{200, R"({"status":200,"user":{"UserId":"user-1","Stamina":10}})"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Server.ClearRequests();
        Server.SetRoute(POT_ROUTE, c.Answer);
        Mine().UsePot();
        EXPECT_TRUE(Blocker->Blocked);
        Settle();
        EXPECT_FALSE(Blocker->Blocked);
        // Cleared after failures as well as success; otherwise the next case's UsePot would send
        // nothing.
        EXPECT_FALSE(Mine().IsUsePotAttemptInProgress);
        EXPECT_EQ(Potions(), c.Left);
        std::vector<RecordedRequest> uses = RequestsTo(POT_ROUTE);
        ASSERT_EQ(uses.size(), 1u);
        EXPECT_EQ(uses[0].Method, "POST");
        EXPECT_TRUE(uses[0].Param("save")) << "the save rides with it";
    }
    // The successful answer's user record raised the stamina from 5 to 10.
    EXPECT_EQ(Mine().Stamina(), 10);
}

} // namespace
} // namespace Velmora::Testing
