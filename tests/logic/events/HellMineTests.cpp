// The hell mine's rules over a scripted server gateway: the stamina values with the soul's totals,
// the slot checks in their order, the answers of digs, descents and potion uses, the tick's three
// countdowns, the refreshed record and the editor's field print.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "logic/backend/Backend.hpp"
#include "logic/backend/User.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Settings.hpp"
#include "logic/events/HellMine.hpp"
#include "logic/items/RewardFixture.hpp"
#include "logic/progression/TaskType.hpp"
#include "logic/social/Guild.hpp"
#include "logic/social/GuildModels.hpp"
#include "logic/social/Guilds.hpp"
#include "logic/social/SafeUser.hpp"
#include "logic/social/UserScoreModel.hpp"
#include "logic/support/LogCapture.hpp"
#include "logic/support/RefusalExpect.hpp"
#include "support/TestDevice.hpp"

namespace QuorlinLogic::Testing {
namespace {

// Keeps every call and its callback; the test answers them.
class ScriptedMineBackend : public IHellMineBackendManager {
public:
    // Null stands for a server that has sent no configuration. The getter hands out the current
    // pointer on each call, so a test can take the configuration away halfway through.
    std::shared_ptr<HellMineConfigModel> Config;
    std::vector<int> Actions; // slot ids dug
    std::vector<int> Descents; // entrance slot ids
    int PotUses = 0;
    std::vector<bool> Refreshes; // the block flag of each refresh
    // Each of these holds only the latest callback: a second request of the same kind replaces the
    // one before it. A callback is not cleared after a test calls it, so a test must send a new
    // request before answering again.
    ActionCallback PendingAction;
    ResultCallback PendingDescent;
    ResultCallback PendingPot;
    ConfigCallback PendingRefresh;

    std::shared_ptr<HellMineConfigModel> HellMineConfig() const override { return Config; }
    // Nothing is answered here. The request stays open until the test calls the stored callback,
    // which lets the tests look at the lock between a request and its answer.
    void PreformActionOnFieldSlot(int slotId, ActionCallback callback) override
    {
        Actions.push_back(slotId);
        PendingAction = std::move(callback);
    }
    void GoToNextFloor(int fieldId, ResultCallback callback) override
    {
        Descents.push_back(fieldId);
        PendingDescent = std::move(callback);
    }
    void UsePot(ResultCallback callback) override
    {
        ++PotUses;
        PendingPot = std::move(callback);
    }
    void RefreshConfig(ConfigCallback callback, bool block) override
    {
        Refreshes.push_back(block);
        PendingRefresh = std::move(callback);
    }
};

// Puts the game's own mine over the scripted server and writes down the events it raises. The mine
// belongs to the global backend and outlives a single test, so its state is reset both before and
// after each one.
class HellMineTest : public RewardFixture {
protected:
    std::shared_ptr<ScriptedMineBackend> Server = std::make_shared<ScriptedMineBackend>();
    std::vector<std::string> Raised; // the mine's events in the order raised
    // The soul effect source reads these two at the moment it is asked, so a change in the middle
    // of a test reaches the next stamina value.
    double StaminaAddition = 0;
    double StaminaTimeCut = 0;

    HellMine& Mine() { return GameManager::Backend().HellMine(); }

    void SetUp() override
    {
        RewardFixture::SetUp();
        Mine().ResetState();
        Mine().InjectBackend(Server);
        // Any effect other than the stamina addition is answered with the time cut.
        Mine().SetSoulEffectSource([this](HellMine::SoulEffect effect) {
            return effect == HellMine::SoulEffect::StaminaAddition ? StaminaAddition : StaminaTimeCut;
        });
        Server->Config = std::make_shared<HellMineConfigModel>();
        Server->Config->MaximumStamina = 10;
        Server->Config->SecondsForOneStamina = 600;
        // The potion is the generic item here, so Owned(GENERIC) is the number of potions left.
        TheConfig().MinePotionId = GENERIC;
        EventManager& events = GameManager::EventManager();
        // The inner handler captures the name as a bare pointer. That holds because the names
        // passed in are string literals, which live as long as the program.
        auto record = [this](const char* name) { return [this, name] { Raised.push_back(name); }; };
        events.OnMineStatRefresh.Add(this, record("stat"));
        events.OnMineRefresh.Add(this, record("mine"));
        events.OnHellMineRefreshed.Add(this, record("refreshed"));
        events.OnStaminaTimeChanged.Add(this, record("stamina-time"));
        events.OnHellMineClosed.Add(this, record("closed"));
        events.OnHellMineTimeLeftTillCloseChanged.Add(this, record("close-time"));
        // This event carries the slot id, so it needs a handler of its own. A refresh of slot 5 is
        // written down as "slot 5".
        events.OnSlotRefreshed.Add(this, [this](int id) { Raised.push_back("slot " + std::to_string(id)); });
    }

    void TearDown() override
    {
        EventManager& events = GameManager::EventManager();
        // The handlers capture this fixture, which is destroyed after the test, so one left behind
        // would be called on a dead object. The braced list needs a single pointer type, which is
        // why the slot event, with its int argument, is removed separately.
        for (auto* multicast : {&events.OnMineStatRefresh, &events.OnMineRefresh, &events.OnHellMineRefreshed,
                 &events.OnStaminaTimeChanged, &events.OnHellMineClosed, &events.OnHellMineTimeLeftTillCloseChanged})
            multicast->Remove(this);
        events.OnSlotRefreshed.Remove(this);
        Mine().ResetState();
        // Undoes the device that the editor print test registers, so that it does not stay for the
        // tests that follow.
        GameManager::RegisterDevice(nullptr);
        RewardFixture::TearDown();
    }

    // Logs in a user with that stamina whose last point came `sinceIncome` seconds ago.
    UserModel& LogIn(int stamina, double sinceIncome = 0, int floor = 3)
    {
        auto model = std::make_shared<UserModel>();
        model->UserId = "user-1";
        model->Stamina = stamina;
        // Measured on the server clock, as the countdowns are. With 600 s for a point, a last
        // point 500 s ago leaves 100 s to the next.
        model->StaminaIncomeTs = Timer::ServerTimestamp() - sinceIncome;
        model->MineFloor = floor;
        GameManager::Backend().SetLoggedInUser(std::make_shared<User>(model));
        // The local pointer ends here, so the reference depends on the logged-in User keeping the
        // record alive. Do not use it after another login or a logout.
        return *model;
    }

    // A mine of that kind finishing `finishIn` seconds from now, with the given slots.
    void SetMine(std::vector<FieldSlotModel> slots, double finishIn = 86400, int kind = 0)
    {
        auto record = std::make_shared<HellMineModel>();
        record->FieldSlots = std::move(slots);
        // A negative value gives a mine whose finish time has already passed.
        record->FinishTs = Timer::ServerTimestamp() + finishIn;
        record->MineType = kind;
        Mine().Refresh(record);
        // Refresh raises "refreshed" itself. Clearing the list here lets a test compare only what
        // its own steps raise.
        Raised.clear();
    }

    // Asks the mine anew each time, because a new record brings new slot objects. An index out of
    // range throws instead of reading past the list.
    std::shared_ptr<FieldSlot> Slot(std::size_t index) { return Mine().FieldSlots().at(index); }
    // Missing progress and a task without an entry both read 0, so a test can check that nothing
    // was counted.
    double Task(TaskType type)
    {
        const auto& progress = ThePlayer().DailyTasksProgress;
        if (!progress)
            return 0;
        auto found = progress->find(type);
        return found == progress->end() ? 0 : found->second;
    }
};

// Kind 0 is plain ground. The hits are the digs still needed: 0 means dug up or, for an entrance,
// uncovered.
FieldSlotModel Ground(int id, int hits = 1, bool entrance = false)
{
    return FieldSlotModel{true, id, 0, hits, entrance};
}
// Any kind other than 0 is a stone. This helper leaves the entrance flag off, so a test that wants
// an entrance under a stone sets it on the record.
FieldSlotModel Stone(int id, int hits, int kind = 2)
{
    return FieldSlotModel{true, id, kind, hits, false};
}

// The time to full is the rest of the current point plus whole points for the others. With 7 of 10
// and 500 s gone that is 100 + 2 * 600 = 1300. The time cut is floored before it is subtracted:
// 59.9 becomes 59, so a point takes 541 s, and 41 s after the last one 500 remain. The additions
// 2.5 and 3.5 turn a maximum of 10 into 12 and 14.
TEST_F(HellMineTest, StaminaValuesAddTheSoulsTotalsAsTheirRulesSay)
{
    struct Case {
        const char* Name;
        double Addition;
        double TimeCut;
        int Stamina;
        double SinceIncome;
        int Max;
        double PerPoint;
        int ToNextPoint;
        double ToFull;
    };
    const Case cases[] = {
        {"no soul", 0, 0, 7, 500, 10, 600, 100, 1300},
        {"an addition of 2.5 rounds to even", 2.5, 0, 12, 0, 12, 600, 0, 0},
        {"an addition of 3.5 rounds to even", 3.5, 0, 10, 0, 14, 600, 600, 2400},
        {"a time cut is floored", 0, 59.9, 9, 41, 10, 541, 500, 500},
        {"above the maximum", 0, 0, 11, 0, 10, 600, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        StaminaAddition = c.Addition;
        StaminaTimeCut = c.TimeCut;
        LogIn(c.Stamina, c.SinceIncome);
        EXPECT_EQ(Mine().MaxStamina(), c.Max);
        EXPECT_EQ(Mine().SecondsForOneStamina(), c.PerPoint);
        EXPECT_EQ(Mine().IsMaxStaminaReached(), c.Stamina >= c.Max);
        EXPECT_EQ(Mine().SecondsLeftToFreeStamina(), c.ToNextPoint);
        EXPECT_EQ(Mine().SecondsForFullStamina(), c.ToFull);
        EXPECT_EQ(Mine().Stamina(), c.Stamina);
        // The bar is not capped at full: 11 points of 10 read 1.1.
        EXPECT_FLOAT_EQ(Mine().GetStaminaprogressBarValue(), float(c.Stamina) / float(c.Max));
    }
}

TEST_F(HellMineTest, WithoutAConfigurationOrAUserTheValuesReadZero)
{
    LogIn(4, 100);
    Server->Config = nullptr;
    EXPECT_EQ(Mine().MaxStamina(), 0);
    EXPECT_EQ(Mine().SecondsForOneStamina(), 0);
    // A maximum of 0 does not count as reached, although 4 points are more than 0. The bar
    // likewise reads 0 rather than dividing by that maximum.
    EXPECT_FALSE(Mine().IsMaxStaminaReached());
    EXPECT_EQ(Mine().SecondsLeftToFreeStamina(), 0);
    EXPECT_EQ(Mine().SecondsForFullStamina(), 0);
    EXPECT_EQ(Mine().GetStaminaprogressBarValue(), 0.0f);
    // The points come from the user's record, so they survive the loss of the configuration.
    EXPECT_EQ(Mine().Stamina(), 4);

    GameManager::Backend().SetLoggedInUser(nullptr);
    EXPECT_EQ(Mine().Stamina(), 0);
    EXPECT_EQ(Mine().Floor(), 0);
    // No record: every countdown is 0 and the mine is closed.
    EXPECT_EQ(Mine().MineType(), 0);
    EXPECT_EQ(Mine().SecondsLeftToClose(), 0);
    EXPECT_EQ(Mine().SecondsLeftToStartNew(), 0);
    EXPECT_EQ(Mine().SecondsLeftToServerFinish(), 0);
    EXPECT_FALSE(Mine().IsOpened());
    EXPECT_FALSE(Mine().IsValid());
    EXPECT_TRUE(Mine().FieldSlots().empty());
}

TEST_F(HellMineTest, TheMineTimelineFollowsTheFinishTimeOnTheServerClock)
{
    // The device clock runs a day behind the server: the countdowns follow the server.
    Timer::UpdateServerTimestamp(Now + 86400);
    // The three countdowns lie at fixed distances from the finish time: the mine closes 3600 s
    // before it, the server finish comes 60 s after it and the new mine 300 s after it. From 5000
    // s this gives 1400, 5060 and 5300.
    SetMine({}, 5000);
    EXPECT_EQ(Mine().SecondsLeftToClose(), 1400);
    EXPECT_TRUE(Mine().IsOpened());
    EXPECT_EQ(Mine().SecondsLeftToServerFinish(), 5060);
    EXPECT_EQ(Mine().SecondsLeftToStartNew(), 5300);
    EXPECT_TRUE(Mine().IsValid());
    // The edge case: the countdown to closing is exactly 0, and the mine already counts as closed.
    SetMine({}, 3600);
    EXPECT_FALSE(Mine().IsOpened());
    // Validity ends at the finish time itself, while the server finish is still 50 s away because
    // of its extra 60 s.
    SetMine({}, -10);
    EXPECT_FALSE(Mine().IsValid());
    EXPECT_EQ(Mine().SecondsLeftToServerFinish(), 50);
}

TEST_F(HellMineTest, TheMineElementFollowsTheMineKind)
{
    // The elements do not run in step with the kinds: 2 gives 123 and 3 gives 122. A kind without
    // an element of its own, such as 9, gets the same one as kind 2.
    const std::pair<int, int> cases[] = {{0, 120}, {1, 121}, {2, 123}, {3, 122}, {9, 123}};
    for (const auto& [kind, element] : cases) {
        SetMine({}, 86400, kind);
        EXPECT_EQ(Mine().GetMineId(), kind);
        EXPECT_EQ(Mine().GetThisMineElementId(), element) << "kind " << kind;
    }
}

TEST_F(HellMineTest, ASlotTapRunsItsChecksInOrder)
{
    // Several rows fail more than one check, and the expected answer shows which comes first. The
    // dug ground slot has no stamina either, yet the alert is about the digging. The locked row is
    // also dug up and without stamina, yet it shows no alert. An uncovered entrance is handled
    // before the stamina check, so a descent goes out with 0 points.
    struct Case {
        const char* Name;
        bool LoggedIn;
        bool Locked;
        FieldSlotModel Slot;
        int Stamina;
        std::vector<std::string> Alerts;
        std::vector<int> Actions;
        std::vector<int> Descents;
    };
    const Case cases[] = {
        {"not logged in", false, false, Ground(1), 5, {"WE_CANT_CONNECT_TO_SERVER_NOT_LOGGED_IN"}, {}, {}},
        {"another action under way", true, true, Ground(1, 0), 0, {}, {}, {}},
        {"an inactive slot", true, false, FieldSlotModel{false, 1, 0, 1, false}, 5, {}, {}, {}},
        {"an uncovered entrance without stamina", true, false, Ground(1, 0, true), 0, {}, {}, {1}},
        {"a covered entrance is dug", true, false, Ground(1, 1, true), 5, {}, {1}, {}},
        {"a dug ground slot", true, false, Ground(1, 0), 0, {"THIS_FIELD_IS_ALREADY_DUG_UP"}, {}, {}},
        {"an empty stone", true, false, Stone(1, 0), 0, {"THIS_STONE_IS_EMPTY"}, {}, {}},
        {"no stamina", true, false, Stone(1, 3), 0, {"NOT_ENOUGH_STAMINA"}, {}, {}},
        {"a hit", true, false, Stone(1, 3), 1, {}, {1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        LogCapture log;
        Alerts->Shown.clear();
        *Server = ScriptedMineBackend{};
        // The server object is reset in place because the mine holds a pointer to it. That also
        // wipes the fixture's configuration, so a default one is put back.
        Server->Config = std::make_shared<HellMineConfigModel>();
        if (c.LoggedIn)
            LogIn(c.Stamina);
        else
            GameManager::Backend().SetLoggedInUser(nullptr);
        SetMine({c.Slot});
        // Stands in for a request under way. It also reopens the lock that an earlier row left
        // closed, since the digs and descents sent in this test get no answer.
        Mine().IsSlotActionAvaiable = !c.Locked;
        // The query answers the same refusal, and asking shows and writes nothing.
        const Refused refusal = Mine().SlotActionRefusal(Slot(0));
        // A refusal can exist without a text. The locked and the inactive rows are refused but
        // show no alert, which is why this is checked apart from the alerts.
        EXPECT_EQ(refusal.has_value(), c.Actions.empty() && c.Descents.empty());
        EXPECT_EQ(Testing::AsShown(refusal), c.Alerts);
        EXPECT_TRUE(Alerts->Shown.empty());
        EXPECT_FALSE(log.Has(Platform::LogLevel::Info, "BLOCKED TRYING TO SEND DOUBLE REQUEST"));
        Mine().DoActionOnSlot(Slot(0));
        EXPECT_EQ(Alerts->Shown, c.Alerts);
        EXPECT_EQ(Server->Actions, c.Actions);
        EXPECT_EQ(Server->Descents, c.Descents);
        // The log text comes from the tap alone; the query before it left the log without it.
        EXPECT_EQ(log.Has(Platform::LogLevel::Info, "BLOCKED TRYING TO SEND DOUBLE REQUEST"), c.Locked);
        // Whatever was sent holds the lock until its answer.
        EXPECT_EQ(Mine().IsSlotActionAvaiable, !c.Locked && c.Actions.empty() && c.Descents.empty());
    }
}

TEST_F(HellMineTest, ADigAnswerUpdatesTheSlotGrantsItsDropOnceAndCountsTheTasks)
{
    LogIn(5);
    SetMine({Ground(4), Stone(5, 2)});
    Mine().DoActionOnSlot(Slot(1));
    // This is a different slot, and it is still refused: one lock covers the whole mine, not each
    // slot.
    Mine().DoActionOnSlot(Slot(0)); // a second tap while the first is under way
    ASSERT_EQ(Server->Actions, std::vector<int>{5});

    auto result = std::make_shared<FieldSlotPerformedActionResultModel>();
    // The answer brings the whole slot: id 5, a stone with one hit left and an entrance beneath
    // it.
    result->FieldSlot = std::make_shared<FieldSlotModel>(FieldSlotModel{true, 5, 2, 1, true});
    result->Reward = std::make_shared<RewardModel>();
    result->Reward->Items = {{GENERIC, 2}, {TROPHY, 1}};
    // The second argument tells whether a server alert dropped the answer.
    Server->PendingAction(result, false);

    EXPECT_TRUE(Mine().IsSlotActionAvaiable);
    EXPECT_EQ(Slot(1)->NumberOfActionsLeft(), 1);
    EXPECT_FALSE(Slot(1)->IsEntrance()) << "a hidden entrance shows once dug out";
    EXPECT_TRUE(Mine().Data()->FieldSlots[1].IsEntrance) << "the slot is the record's own element";
    EXPECT_EQ(ClaimedItems, (std::vector<Claimed>{{GENERIC, 2}, {TROPHY, 1}}));
    // The drop has two entries with three items in all, and the task grows by 2.
    EXPECT_EQ(Task(TaskType::MineDrops), 2) << "entries, not amounts";
    EXPECT_EQ(Task(TaskType::StaminaUse), 1);
    // The stamina display is told before the slot, and each event comes once.
    EXPECT_EQ(Raised, (std::vector<std::string>{"stat", "slot 5"}));
    EXPECT_TRUE(Alerts->Shown.empty());
}

TEST_F(HellMineTest, AFailedOrDroppedDigFreesTheLockAndLeavesTheSlot)
{
    LogIn(5);
    SetMine({Stone(5, 2)});
    Mine().DoActionOnSlot(Slot(0));
    // A null result without a server alert is a failed connection, so the mine shows its own text.
    Server->PendingAction(nullptr, false);
    EXPECT_TRUE(Mine().IsSlotActionAvaiable);
    EXPECT_EQ(Alerts->Shown, std::vector<std::string>{"WE_CANT_CONNECT_TO_SERVER"});

    // A server alert dropped the answer: the server's text was shown, nothing else is.
    Alerts->Shown.clear();
    Mine().DoActionOnSlot(Slot(0));
    Server->PendingAction(nullptr, true);
    EXPECT_TRUE(Mine().IsSlotActionAvaiable);
    EXPECT_TRUE(Alerts->Shown.empty());
    // After both failures the stone still has its 2 hits, no stamina use is counted and no event
    // has been raised.
    EXPECT_EQ(Slot(0)->NumberOfActionsLeft(), 2);
    EXPECT_EQ(Task(TaskType::StaminaUse), 0);
    EXPECT_TRUE(Raised.empty());
}

TEST_F(HellMineTest, ADescentHoldsTheLockAndCountsTheFloorOnSuccess)
{
    // With 0 stamina the descent still goes out, because the slot is an uncovered entrance.
    LogIn(0);
    SetMine({Ground(8, 0, true), Ground(9)});
    Mine().DoActionOnSlot(Slot(0));
    LogCapture log;
    Mine().DoActionOnSlot(Slot(0)); // a second tap only logs
    EXPECT_TRUE(log.Has(Platform::LogLevel::Info, "BLOCKED TRYING TO SEND DOUBLE REQUEST"));
    // The server gets the id of the entrance slot, 8, not a floor number.
    ASSERT_EQ(Server->Descents, std::vector<int>{8});
    Server->PendingDescent(false, false);
    EXPECT_TRUE(log.Has(Platform::LogLevel::Warning, "Problem with repsonse"));
    EXPECT_TRUE(Mine().IsSlotActionAvaiable);
    EXPECT_EQ(Task(TaskType::MineFloors), 0);

    Mine().DoActionOnSlot(Slot(0));
    Server->PendingDescent(true, false);
    // This is the whole list, so the failed descent before it raised nothing.
    EXPECT_EQ(Raised, std::vector<std::string>{"mine"});
    EXPECT_EQ(Task(TaskType::MineFloors), 1);
    // A successful descent counts as one stamina use as well as one floor, even for a user with 0
    // points.
    EXPECT_EQ(Task(TaskType::StaminaUse), 1);

    Mine().DoActionOnSlot(Slot(0));
    Server->PendingDescent(false, true);
    EXPECT_TRUE(Mine().IsSlotActionAvaiable);
}

TEST_F(HellMineTest, APotionIsUsedOnlyAfterItsChecksAndSpentOnlyOnSuccess)
{
    // Potions are in stock for the first two refusals, so these can only come from the login and
    // the ban.
    ThePlayer().GetInventory().ItemIdToAmount = std::map<int, double>{{GENERIC, 2}};
    // Not logged in, then banned, then no potions; each asked first.
    std::vector<std::string> asked;
    // Gathers the texts the query would show. Each ask is followed by the real call, so the
    // gathered list must equal the alerts shown, in the same order.
    auto ask = [&] {
        const std::vector<std::string> shown = Testing::AsShown(Mine().UsePotRefusal());
        asked.insert(asked.end(), shown.begin(), shown.end());
    };
    ask();
    Mine().UsePot();
    UserModel& user = LogIn(0);
    user.IsBanned = true;
    ask();
    Mine().UsePot();
    user.IsBanned = false;
    ThePlayer().GetInventory().ItemIdToAmount = std::map<int, double>{};
    ask();
    Mine().UsePot();
    EXPECT_EQ(asked, Alerts->Shown);
    EXPECT_EQ(Alerts->Shown,
        (std::vector<std::string>{"WE_CANT_CONNECT_TO_SERVER_NOT_LOGGED_IN", "YOU_ARE_BANNED", "NOT_ENOUGH_POTS"}));
    EXPECT_EQ(Server->PotUses, 0);

    Alerts->Shown.clear();
    ThePlayer().GetInventory().ItemIdToAmount = std::map<int, double>{{GENERIC, 2}};
    Mine().UsePot();
    Mine().UsePot(); // under way: nothing
    EXPECT_EQ(Server->PotUses, 1);
    EXPECT_TRUE(Mine().IsUsePotAttemptInProgress);
    Server->PendingPot(false, false);
    EXPECT_FALSE(Mine().IsUsePotAttemptInProgress);
    EXPECT_EQ(Alerts->Shown, std::vector<std::string>{"COULDNT_USE_POT"});
    // Nothing is taken in advance: the failed use leaves both potions, and only the successful one
    // below brings the count to 1.
    EXPECT_EQ(Owned(GENERIC), 2);

    Mine().UsePot();
    Server->PendingPot(false, true); // dropped by a server alert
    EXPECT_FALSE(Mine().IsUsePotAttemptInProgress);
    EXPECT_EQ(Owned(GENERIC), 2);

    Mine().UsePot();
    Server->PendingPot(true, false);
    EXPECT_EQ(Owned(GENERIC), 1);
    EXPECT_EQ(Raised, std::vector<std::string>{"stat"});
}

TEST_F(HellMineTest, FreePotionsComeOnlyWhenTheVideoCooldownIsOver)
{
    // The network has no answer to give, yet the potions are granted below: they do not wait for
    // the server's reply.
    auto network = UseNetwork([] { return nullptr; });
    Timer::UpdateServerTimestamp(Now + 1000);
    // The cooldown is 21600 s, so 21000 s after the last video 600 remain.
    GameManager::Settings().SetStaminaPotionVideoTs(Timer::ServerTimestamp() - 21000);
    EXPECT_EQ(Mine().SecondsLeftToFreeStaminaPots(), 600);
    EXPECT_FALSE(Mine().IsAbleToWatchVideoForFreePots());
    Mine().GetPotForVideo();
    EXPECT_EQ(Owned(GENERIC), 0);
    EXPECT_TRUE(network->Sent.empty());

    // Exactly 21600 s have passed, and the video is available at that very moment.
    GameManager::Settings().SetStaminaPotionVideoTs(Timer::ServerTimestamp() - 21600);
    ASSERT_TRUE(Mine().IsAbleToWatchVideoForFreePots());
    Mine().GetPotForVideo();
    EXPECT_EQ(Owned(GENERIC), 3);
    // Collecting starts the cooldown again from the current server time, so a second video is
    // refused at once.
    EXPECT_EQ(GameManager::Settings().StaminaPotionVideoTs(), Timer::ServerTimestamp());
    ASSERT_EQ(network->Sent.size(), 1u);
    EXPECT_EQ(network->Sent[0]->Route(), "/users/eventsProgress/staminaPotCollected");
    EXPECT_FALSE(Mine().IsAbleToWatchVideoForFreePots());
}

TEST_F(HellMineTest, TheTickActsOnceEachTimeACountdownReachesZero)
{
    GameManager::EnableUpdate();
    // Sets up two countdowns that end close together: the next point is 600 - 590 = 10 s away, and
    // the mine closes in 2 s.
    UserModel& user = LogIn(8, 590);
    SetMine({}, 3600 + 2);
    Mine().Update();
    // The first tick counts as a change of every countdown.
    EXPECT_EQ(Raised, (std::vector<std::string>{"stamina-time", "close-time"}));
    EXPECT_EQ(Server->Refreshes.size(), 0u);

    Raised.clear();
    Mine().Update(); // nothing changed
    EXPECT_TRUE(Raised.empty());

    Now += 10;
    Mine().Update();
    // The point came, and the income time moved to the server time plus 3 s; the mine closed.
    EXPECT_EQ(user.Stamina, 9);
    EXPECT_DOUBLE_EQ(user.StaminaIncomeTs, Timer::ServerTimestamp() + 3);
    // Stamina is handled before the closing, and each new point or closing is announced ahead of
    // its changed countdown.
    EXPECT_EQ(Raised, (std::vector<std::string>{"stat", "stamina-time", "closed", "close-time"}));
    Raised.clear();
    Now += 1;
    Mine().Update();
    EXPECT_EQ(Raised, std::vector<std::string>{"stamina-time"}) << "closed is raised once";
    EXPECT_EQ(user.Stamina, 9);

    // At the finish time plus 60 s the refresh goes out once, without blocking input.
    Now += 3600 + 60;
    // The clock is now 3671 s past the start, and the server finish was due at 3602 + 60 = 3662 s,
    // so the countdown has run out.
    Mine().Update();
    Mine().Update();
    EXPECT_EQ(Server->Refreshes, std::vector<bool>{false});
    Now += 5;
    Mine().Update(); // still under way
    EXPECT_EQ(Server->Refreshes.size(), 1u);
    Raised.clear();
    // Even an answer without a record raises the refreshed event. The old finish time stays, which
    // is why the countdown remains at 0; the request depends on reaching 0, not on being there.
    Server->PendingRefresh(nullptr, false);
    EXPECT_EQ(Raised, std::vector<std::string>{"refreshed"});
    Mine().Update(); // the countdown stays at 0: no second request
    EXPECT_EQ(Server->Refreshes.size(), 1u);
}

TEST_F(HellMineTest, AtFullStaminaTheTickAddsNothing)
{
    GameManager::EnableUpdate();
    UserModel& user = LogIn(10, 5000);
    SetMine({}, 86400);
    // The ticks are 700 s apart, longer than the 600 s for a point, so a point would have come if
    // the maximum did not hold it back.
    for (int i = 0; i < 3; ++i) {
        Mine().Update();
        Now += 700;
    }
    EXPECT_EQ(user.Stamina, 10);
    EXPECT_EQ(Mine().SecondsLeftToFreeStamina(), 0);
    // Without a configuration or a user the tick does nothing at all.
    Raised.clear();
    Server->Config = nullptr;
    // This goes beyond the mine's finish time of 86400 s and the 60 s after it, yet no refresh is
    // requested while the configuration is missing.
    Now += 100000;
    Mine().Update();
    EXPECT_TRUE(Raised.empty());
    EXPECT_TRUE(Server->Refreshes.empty());
}

TEST_F(HellMineTest, ANewRecordDropsTheSlotsAndIsPrintedOnlyInTheEditor)
{
    auto device = std::make_shared<::Testing::TestDevice>();
    GameManager::RegisterDevice(device);
    SetMine({Ground(1), Stone(2, 3)});
    // A copy, which keeps the old slots alive. A new slot therefore cannot land at an old address
    // and pass for the same object in the comparison below.
    const auto first = Mine().FieldSlots();
    LogCapture log;
    auto record = std::make_shared<HellMineModel>();
    for (int i = 0; i < 6; ++i)
        record->FieldSlots.push_back(i == 1 ? FieldSlotModel{} : Stone(i, i % 3 + 1, i % 3 + 1));
    // Three hits still cover this entrance, so the slot itself would deny being one. The print
    // marks it with "-" all the same, where the other slots have "X".
    record->FieldSlots[2].IsEntrance = true;
    Mine().Refresh(record);
    EXPECT_EQ(Raised, std::vector<std::string>{"refreshed"});
    ASSERT_EQ(Mine().FieldSlots().size(), 6u);
    EXPECT_NE(Mine().FieldSlots()[0], first[0]);
    EXPECT_EQ(log.Count(Platform::LogLevel::Info), 0);

    device->Editor = true;
    Mine().WriteFieldToCommandLine();
    // Five slots go in a row, so the sixth starts a new one. The default slot at index 1 prints as
    // a blank cell of the same width, and the whole field is a single log entry.
    EXPECT_EQ(log.Lines(Platform::LogLevel::Info),
        std::vector<std::string>{"[1,1,X][        ][3,3,-][1,1,X][2,2,X]\n[3,3,X]"});
}

std::shared_ptr<SafeUser> Profile(const std::string& id, int floor)
{
    auto model = std::make_shared<SafeUserModel>();
    model->UserId = id;
    model->NickName = "Nick " + id;
    model->MineFloor = floor;
    model->Experience = 100;
    return std::make_shared<SafeUser>(model);
}

// Adds the two sources of rivals to the mine fixture. Friends are read when the ranking is asked
// for, but Members are copied into the guild record by Player, so they must be filled before that
// call.
class MiniRankingTest : public HellMineTest {
protected:
    HellMine::SafeUserList Friends;
    HellMine::SafeUserList Members;

    void SetUp() override
    {
        HellMineTest::SetUp();
        // The friends come from the test, the members from the own guild's record.
        Mine().SetMiniRankingSources({[this](auto callback) { callback(Friends); }, nullptr});
    }
    void TearDown() override
    {
        // The guild is kept by the global backend, so it would otherwise remain for the next test.
        GameManager::Backend().Guilds().SetMyGuild(nullptr);
        HellMineTest::TearDown();
    }

    // Logs the player in on `floor`, in the guild "g1" when `inGuild`.
    void Player(int floor, bool inGuild)
    {
        UserModel& user = LogIn(5, 0, floor);
        user.NickName = "Me";
        user.GuildId = inGuild ? "g1" : "";
        // The fraction tells cutting from rounding: the ranking must show 1234, not 1235.
        ThePlayer().Experience = 1234.75;
        auto guild = std::make_shared<GuildModel>();
        guild->GuildId = "g1";
        // Creates the empty member list first; without it there would be nothing to add the
        // members to.
        guild->Members.emplace();
        for (const auto& member : Members)
            guild->Members->push_back(member->Data());
        GameManager::Backend().Guilds().SetMyGuild(inGuild ? std::make_shared<Guild>(guild) : nullptr);
    }

    // "id:floor:rank" of each row.
    std::vector<std::string> Ranking()
    {
        std::vector<std::string> rows;
        // The callback writes into a local list, which works because the friends source answers at
        // once and the ranking is complete before this call returns.
        Mine().GetSortedMiniRanking([&](std::vector<UserScoreModel> scores) {
            for (const UserScoreModel& score : scores)
                rows.push_back(
                    score.UserId + ":" + std::to_string(int(score.Score)) + ":" + std::to_string(score.Rank));
        });
        return rows;
    }
};

TEST_F(MiniRankingTest, ThePlayerAloneIsRankedOnlyFromTheFirstFloor)
{
    // Floor 0 means the player has not gone down yet, and such a player gets no row.
    Player(0, false);
    EXPECT_TRUE(Ranking().empty());
    Player(2, false);
    EXPECT_EQ(Ranking(), std::vector<std::string>{"user-1:2:1"});
    std::vector<UserScoreModel> rows;
    Mine().GetSortedMiniRanking([&](std::vector<UserScoreModel> scores) { rows = std::move(scores); });
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].NickName, "Me");
    EXPECT_EQ(rows[0].Experience, 1234) << "the player's experience, cut to a whole number";
}

TEST_F(MiniRankingTest, FloorsRankHighestFirstAndEqualFloorsKeepTheirOrderWithThePlayerLast)
{
    // f0 and m0 are on floor 0 and drop out. f2 is both a friend and a member but gets one row.
    // The member entry with the player's own id says floor 9 and is ignored in favour of the
    // player's real floor, 3.
    Friends = {Profile("f1", 3), Profile("f2", 5), Profile("f0", 0), Profile("f3", 3)};
    Members = {Profile("m1", 3), Profile("f2", 5), Profile("user-1", 9), Profile("m0", 0), Profile("m2", 7)};
    Player(3, true);
    // Equal floors do not share a rank: the four on floor 3 take ranks 3 to 6, friends before
    // members and the player last.
    EXPECT_EQ(Ranking(), (std::vector<std::string>{"m2:7:1", "f2:5:2", "f1:3:3", "f3:3:4", "m1:3:5", "user-1:3:6"}));

    // Out of the guild its members do not count.
    Player(3, false);
    EXPECT_EQ(Ranking(), (std::vector<std::string>{"f2:5:1", "f1:3:2", "f3:3:3", "user-1:3:4"}));
}

TEST_F(MiniRankingTest, WithoutALoginTheRankingIsEmptyAndSaysWhy)
{
    Mine().SetMiniRankingSources({});
    std::vector<std::string> rows = Ranking();
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(Alerts->Shown, std::vector<std::string>{"WE_CANT_CONNECT_TO_SERVER_NOT_LOGGED_IN"});
}

} // namespace
} // namespace QuorlinLogic::Testing
