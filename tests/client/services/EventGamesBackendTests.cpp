// The event games against a loopback server through the client transport: each of the seven
// actions goes out on its route with the "eventId" header and its parameters, gems are spent only
// after a 200, and every failure ends with its alert and the blockers released.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/services/BackendTransportFixture.hpp"
#include "logic/backend/User.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/events/CardGame.hpp"
#include "logic/events/EventMinigame.hpp"
#include "logic/events/SpinEvent.hpp"
#include "logic/items/ItemModel.hpp"
#include "logic/items/ItemTemplates.hpp"
#include "logic/items/Items.hpp"
#include "logic/support/EventsFixture.hpp"
#include "support/LoopbackServer.hpp"

namespace Velmora::Testing {
namespace {

using QuorlinLogic::GameManager;
using ::Testing::RecordedRequest;
using ::Testing::Reply;

// Runs each event game action through the client's request path against a local server and checks
// what was sent and what changed in the client. SetUp registers a spin, a cards and a minigame
// event with known prices, then logs in a user with five of each action item and 100 gems. The
// first test holds each answer back, so the gem balance can be read both while the request is out
// and after it ends. The second runs five of the actions through three kinds of failure. The cases
// of a test share one fixture, so balances and event state carry over from case to case.
constexpr int SPIN = 7;
constexpr int CARDS = 8;
constexpr int MINI = 9;
constexpr int TOKEN = 207;
constexpr int EYE = 218;

class EventGamesBackendTest : public BackendTransportFixture, public QuorlinLogic::Testing::EventsSetup {
protected:
    // The steps build on each other: the item templates and events are put in place first, then
    // the calendar and progress that refer to the event ids, and the user last.
    void SetUp() override
    {
        BackendTransportFixture::SetUp();
        EmptyEvents();
        auto templates = std::make_shared<QuorlinLogic::ItemTemplates>();
        for (int id : {3, 7, TOKEN, EYE}) {
            auto model = std::make_shared<QuorlinLogic::ItemModel>();
            model->Id = id;
            model->Amount = 1;
            // Splits the ids by range: 3 and 7 are ordinary items, while 207 and 218 count as
            // server items.
            model->IsServerItem = id > 200;
            templates->Items.push_back(model);
        }
        GameManager::Items().Refresh(templates);
        auto& spin = AddEvent(SPIN, QuorlinLogic::EventModelType::SpinEvent);
        spin.SpinConfig = std::make_shared<QuorlinLogic::SpinEventBackendConfig>();
        spin.SpinConfig->Price = {TOKEN, 1};
        spin.SpinConfig->Items = {{7, 10}, {3, 5}};
        // The spin test case expects exactly these 30 gems to be spent, as the retry case expects
        // the minigame's 40 below. Change a price here and the matching GemsSpent must follow.
        spin.SpinConfig->GemPrices = {30};
        auto& cards = AddEvent(CARDS, QuorlinLogic::EventModelType::CardsEvent);
        cards.CardsConfig = std::make_shared<QuorlinLogic::EventCardsBackendConfig>();
        cards.CardsConfig->ActionItem = {EYE, 1};
        cards.CardsConfig->OpenCardPrices = {2};
        cards.CardsConfig->ResetBoardPrice = {EYE, 1};
        // Nine possible cards with ids 1 to 9, the same ids the board below is built from. All of
        // them reward one of item 7.
        for (int id = 1; id <= 9; ++id)
            cards.CardsConfig->PossibleCards.push_back({id, {7, 1}});
        auto& mini = AddEvent(MINI, QuorlinLogic::EventModelType::MiniGame);
        mini.MiniGameConfig = std::make_shared<QuorlinLogic::EventMinigameConfig>();
        mini.MiniGameConfig->GemsPrices = {40};
        mini.MiniGameConfig->TryPrice = {TOKEN, 1};
        Register();
        SetCalendar({{SPIN, -10, 3600}, {CARDS, -10, 3600}, {MINI, -10, 3600}});
        std::string board;
        // Joins the nine cards with commas and marks only card 1 as discovered:
        // {"CardId":1,"IsDiscovered":true},{"CardId":2} and so on. Card 4, which the tests choose,
        // therefore starts face down.
        for (int id = 1; id <= 9; ++id)
            board += std::string(board.empty() ? "" : ",") + R"({"CardId":)" + std::to_string(id)
                + (id == 1 ? R"(,"IsDiscovered":true})" : "}");
        // The keys 7 and 8 are written out in the JSON and must stay equal to SPIN and CARDS. The
        // minigame event gets no progress entry.
        SetProgress(R"({"Progress":{"7":{"EventId":7,"EventSpinProgress":{}},"8":{"EventId":8,)"
                    R"("CardsProgressModel":{"Board":[)"
            + board + "]}}}}");
        // The log-in has to come first, because the next line dereferences the logged-in user to
        // give it an inventory.
        LogInWithVip(0);
        auto& user = *GameManager::Backend().LoggedInUser()->Data();
        user.Inventory = std::make_shared<Harrowby::InventoryModel>();
        user.Inventory->ItemIdToAmount = {{TOKEN, 5}, {EYE, 5}};
        // The failure test compares against this 100 directly, so the two numbers belong together.
        GameManager::Pocket().Premium().Initialize(100);
    }
    // The pocket, the items and the events belong to the global GameManager, so whatever SetUp put
    // there is cleared or it would leak into the next test.
    void TearDown() override
    {
        GameManager::Pocket().Premium().Initialize(0);
        GameManager::Items().Refresh(nullptr);
        EmptyEvents();
        BackendTransportFixture::TearDown();
    }

    double Gems() { return GameManager::Pocket().Premium().Amount(); }
};

TEST_F(EventGamesBackendTest, EachActionGoesOnItsRouteWithTheEventHeaderAndItsParameters)
{
    using Action = std::function<void()>;
    // One action and its expected request. Params is compared as a whole list, so an extra
    // parameter fails the case too, and GemsSpent is the drop caused by this case alone.
    struct Case {
        const char* Route;
        int Event;
        Action Act;
        ::Testing::Pairs Params;
        double GemsSpent;
    };
    // Lives outside the loop and gathers the outcome of every case that takes a completion; the
    // two video actions take none.
    std::vector<bool> results;
    auto record = [&](bool ok) { results.push_back(ok); };
    const Case cases[] = {
        {"spin", SPIN, [&] { EventOf(SPIN)->Spin()->SpinWheel([&](bool ok, auto) { record(ok); }, true, false); },
            {{"amount", "1"}}, 30},
        {"spinVideo", SPIN, [&] { EventOf(SPIN)->Spin()->GetVideoReward(true); }, {}, 0},
        {"openCard", CARDS, [&] { EventOf(CARDS)->CardGame()->GetCardById(4)->Choose(record); }, {{"cardId", "4"}}, 0},
        {"resetBoard", CARDS, [&] { EventOf(CARDS)->CardGame()->ResetBoard(record); }, {}, 0},
        {"cardsVideo", CARDS, [&] { EventOf(CARDS)->CardGame()->SendGetRewardVideoRequest(true); }, {}, 0},
        {"reportScore", MINI, [&] { EventOf(MINI)->MiniGame()->RegisterGameFinished(1234, false, record); },
            {{"score", "1234"}, {"double", "False"}}, 0},
        {"minigameRetry", MINI, [&] { EventOf(MINI)->MiniGame()->TryForGems(record); }, {}, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Route);
        const std::string path = std::string("/api/users/newEvents/") + c.Route + "/";
        // A held answer shows nothing spent while the server thinks.
        Server.SetRoute(
            path, Reply{200, R"({"status":200,"data":{"ResultIndexes":[1]}})", "application/json", 0, true});
        // Drops what earlier cases sent, so that the single request expected below is this case's
        // own.
        Server.ClearRequests();
        // Read anew in each case because the balance carries over: the spin takes it from 100 to
        // 70, and the retry later from 70 to 30.
        const double gems = Gems();
        c.Act();
        // Without this wait the balance could be checked before the request had even gone out, and
        // the check would prove nothing about spending early.
        ASSERT_TRUE(Server.WaitForRequests(1));
        EXPECT_EQ(Gems(), gems);
        Server.ReleaseHeld();
        Settle();
        std::vector<RecordedRequest> sent = Server.Requests();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].Method, "GET");
        EXPECT_EQ(sent[0].Path, path);
        EXPECT_EQ(sent[0].Header("eventId"), std::to_string(c.Event));
        EXPECT_EQ(sent[0].Params, c.Params);
        EXPECT_EQ(Gems(), gems - c.GemsSpent);
        EXPECT_FALSE(Blocker->Blocked);
        EXPECT_TRUE(Alerts->Shown.empty());
    }
    // Five completions for seven actions: spin, openCard, resetBoard, reportScore and
    // minigameRetry. Comparing the whole vector also catches a completion that ran twice or
    // reported false.
    EXPECT_EQ(results, std::vector<bool>(5, true));
}

TEST_F(EventGamesBackendTest, EveryFailedActionShowsItsAlertAndSpendsNothing)
{
    // Alerts holds what the action itself shows when it fails. It does not apply to an answer
    // carrying a server alert, which replaces it.
    struct Case {
        const char* Route;
        std::function<void(std::function<void(bool)>)> Act;
        std::vector<std::string> Alerts;
    };
    const Case cases[] = {
        {"spin", [](auto done) { EventOf(SPIN)->Spin()->SpinWheel([done](bool ok, auto) { done(ok); }, true, false); },
            {"CONNECTION_PROBLEMS"}},
        {"openCard", [](auto done) { EventOf(CARDS)->CardGame()->GetCardById(4)->Choose(done); },
            {"ALERT_COULDNT_REVEAL_CARD"}},
        {"resetBoard", [](auto done) { EventOf(CARDS)->CardGame()->ResetBoard(done); }, {"ALERT_COULDNT_REFRESH_CARD"}},
        {"reportScore", [](auto done) { EventOf(MINI)->MiniGame()->RegisterGameFinished(10, true, done); },
            {"ALERT_COULDNT_REPORT_SCORE"}},
        {"minigameRetry", [](auto done) { EventOf(MINI)->MiniGame()->TryForGems(done); },
            {"EVENT_PROBLEM_OCCURED_SCREEN"}},
    };
    // Failure at three levels: the HTTP status, the status inside a 200 answer's envelope, and an
    // envelope that is fine but carries an alert. With five actions this makes fifteen runs.
    const std::pair<const char*, Reply> answers[] = {
        {"an error status", Reply{500, R"({"status":500})"}},
        {"a refusal in the envelope", Reply{200, R"({"status":403})"}},
        {"a server alert", Reply{200, R"({"status":200,"alert":"Event closed"})"}},
    };
    for (const Case& c : cases) {
        for (const auto& [name, answer] : answers) {
            SCOPED_TRACE(std::string(c.Route) + ", " + name);
            Alerts->Shown.clear();
            Server.SetRoute(std::string("/api/users/newEvents/") + c.Route + "/", answer);
            std::vector<bool> results;
            c.Act([&](bool ok) { results.push_back(ok); });
            Settle();
            // Only the third answer has "alert" in its body. For that one the server's own text is
            // expected, with a leading "!", in place of the action's alert.
            const bool dropped = answer.Body.find("alert") != std::string::npos;
            EXPECT_EQ(Alerts->Shown, dropped ? std::vector<std::string>{"!Event closed"} : c.Alerts);
            // The completion must run exactly once with false, even when the server alert takes
            // the place of the usual one.
            EXPECT_EQ(results, std::vector<bool>{false});
            // Still the full starting balance after every run, so a gem spent by any earlier case
            // would show up here as well.
            EXPECT_EQ(Gems(), 100);
            EXPECT_FALSE(Blocker->Blocked);
            EXPECT_EQ(QuorlinLogic::InputBlocker::Count(), 0);
        }
    }
}

} // namespace
} // namespace Velmora::Testing
