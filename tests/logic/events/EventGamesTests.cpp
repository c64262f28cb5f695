// The event games over a scripted transport: the spin wheel's prices and spins, the card board's
// queries, reveals and resets, and the mini game's reports and retries; gems spent only after a
// 200, every failure alert, the blockers released in every way an answer ends, and the answers
// when nobody is logged in.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "logic/backend/INetworkManager.hpp"
#include "logic/backend/Request.hpp"
#include "logic/backend/RequestCatalogue.hpp"
#include "logic/backend/RequestResponse.hpp"
#include "logic/backend/User.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/events/CardGame.hpp"
#include "logic/events/EventMinigame.hpp"
#include "logic/events/EventsProgress.hpp"
#include "logic/events/SpinEvent.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/ItemModel.hpp"
#include "logic/items/ItemTemplates.hpp"
#include "logic/items/Items.hpp"
#include "logic/items/ServerItem.hpp"
#include "logic/support/EventsFixture.hpp"
#include "logic/support/LogCapture.hpp"
#include "logic/support/RefusalExpect.hpp"

namespace QuorlinLogic::Testing {
namespace {

// Sets up three running events, replaces the network, the input blocker and the confirm popup with
// doubles that hold what they are given, and lets each test decide how a request ends. An action
// first checks log-in, price and progress, and a refusal runs the callback with false without
// sending. Otherwise a request lands in Sent, and Finish completes it as a 200, a 500, no answer
// or a drop by a server alert. Gems, alerts, blockers and callback answers are then compared.
// Prices follow the progress set by SetProgress, so it comes before the action.
constexpr int SPIN = 1;
constexpr int CARDS = 2;
constexpr int MINI = 4;
constexpr int GEMS = 3;
constexpr int STARDUST = 7;
constexpr int TOKEN = 301; // server items
constexpr int ACTION = 302;
constexpr int RESET = 303;

// Keeps the requests; the test completes them.
class HeldNetwork : public INetworkManager {
public:
    std::vector<std::shared_ptr<Request>> Sent;
    void Send(std::shared_ptr<Request> request) override { Sent.push_back(std::move(request)); }
    // Drops the key and the delay and keeps the request at once, so that tests need not advance a
    // clock.
    void SendOnceDelayed(const std::string&, int, std::shared_ptr<Request> request) override { Send(request); }
    void Loop() override { }
};

// Records the plain blocker only. The counted one is read through InputBlocker::Count().
class BothBlockers : public IInputBlocker {
public:
    bool Plain = false;
    void SetPlainBlocking(bool blocking) override { Plain = blocking; }
    void SetCountedBlocking(bool) override { }
};

// Stands in for the popup: it keeps the question and its callback, and the test answers by calling
// Answer. A new question replaces the callback of the one before.
class HeldQuestion : public IConfirmPopup {
public:
    std::vector<std::string> Asked; // "TAG:first argument"
    // Empty until something was asked; calling it earlier would throw std::bad_function_call.
    std::function<void(bool)> Answer;
    void SetupConfig(
        std::function<void(bool)> onResult, const std::string& tag, const std::vector<std::string>& args) override
    {
        Asked.push_back(args.empty() ? tag : tag + ":" + args.front());
        Answer = std::move(onResult);
    }
};

// How an answer of the server ends a request.
enum class Ending { Ok, Refused, NoAnswer, ServerAlert };

class EventGamesTest : public EventsFixture {
protected:
    std::shared_ptr<HeldNetwork> Network = std::make_shared<HeldNetwork>();
    std::shared_ptr<BothBlockers> Blocker = std::make_shared<BothBlockers>();
    std::shared_ptr<HeldQuestion> Question = std::make_shared<HeldQuestion>();
    int ProgressRefreshes = 0;

    // These three point into configs owned by the shared pointers of the events. Tests edit prices
    // through them after SetUp, and the code under test sees the change without a new
    // registration.
    SpinEventBackendConfig* Spin = nullptr;
    EventCardsBackendConfig* Board = nullptr;
    EventMinigameConfig* Mini = nullptr;

    void SetUp() override
    {
        EventsFixture::SetUp();
        auto templates = std::make_shared<ItemTemplates>();
        for (int id : {GEMS, STARDUST, TOKEN, ACTION, RESET}) {
            auto model = std::make_shared<ItemModel>();
            model->Id = id;
            model->Amount = 1;
            model->NameTag = "NAME_" + std::to_string(id);
            // Ids above 300 become server items, whose amounts the tests supply through LogInWith.
            model->IsServerItem = id > 300;
            templates->Items.push_back(model);
        }
        GameManager::Items().Refresh(templates);
        GameManager::RegisterNetworkManager(Network);
        InputBlocker::Register(Blocker);
        ConfirmPopup::Register(Question);
        GameManager::EventManager().OnEventsProgressesRefreshed.Add(this, [this] { ++ProgressRefreshes; });

        EventBackendConfig& spin = AddEvent(SPIN, EventModelType::SpinEvent);
        spin.SpinConfig = std::make_shared<SpinEventBackendConfig>();
        // Points at the object on the heap, so it does not depend on where the event's own record
        // is stored.
        Spin = spin.SpinConfig.get();
        Spin->Token = {TOKEN, 1};
        // One spin takes 2 tokens, ten take 20.
        Spin->Price = {TOKEN, 2};
        Spin->Items = {{STARDUST, 5}, {GEMS, 10}, {STARDUST, 50}};
        Spin->GemPrices = {10, 20, 40};
        Spin->SecondsBeforeVideo = 3600;
        EventBackendConfig& cards = AddEvent(CARDS, EventModelType::CardsEvent);
        cards.CardsConfig = std::make_shared<EventCardsBackendConfig>();
        Board = cards.CardsConfig.get();
        Board->TokenId = TOKEN;
        Board->ActionItem = {ACTION, 1};
        Board->ResetBoardPrice = {RESET, 3};
        Board->OpenCardPrices = {1, 2, 3};
        // Ten possible cards for a board of nine, so that card 10 is a known card that lies on no
        // prepared board.
        for (int id = 1; id <= 10; ++id)
            Board->PossibleCards.push_back({id, {STARDUST, double(id)}});
        EventBackendConfig& mini = AddEvent(MINI, EventModelType::MiniGame);
        mini.MiniGameConfig = std::make_shared<EventMinigameConfig>();
        Mini = mini.MiniGameConfig.get();
        Mini->PointsLimit = 5000;
        Mini->TryPrice = {TOKEN, 1};
        Mini->TokenId = TOKEN;
        // The fraction is there to show that the price is cut to 99, not rounded to 100.
        Mini->GemsPrices = {99.9, 600};
        // Comes after the configs are filled in, since this is what makes the events known to the
        // game.
        Register();
        // Each event began 10 s ago and ends in an hour, so all three are running.
        SetCalendar({{SPIN, -10, 3600}, {CARDS, -10, 3600}, {MINI, -10, 3600}});
        GameManager::Pocket().Premium().Initialize(1000);
    }

    void TearDown() override
    {
        // The handler captures the fixture, which is about to be destroyed.
        GameManager::EventManager().OnEventsProgressesRefreshed.Remove(this);
        ConfirmPopup::Register(nullptr);
        InputBlocker::Register(nullptr);
        // The count is shared by the whole process. A block left by a failed test would otherwise
        // reach the next one.
        while (InputBlocker::Count() > 0)
            InputBlocker::StartUnblocking();
        GameManager::RegisterNetworkManager(nullptr);
        GameManager::Items().Refresh(nullptr);
        GameManager::Pocket().Premium().Initialize(0);
        // The base fixture goes last because the lines above still use the services it set up.
        EventsFixture::TearDown();
    }

    // Logs in a user whose server inventory holds `owned` (template id to amount).
    void LogInWith(std::map<int, double> owned)
    {
        // A new user replaces the previous one together with its inventory, so amounts do not add
        // up between calls.
        auto model = std::make_shared<UserModel>();
        model->UserId = "user-1";
        model->Inventory = std::make_shared<Harrowby::InventoryModel>();
        model->Inventory->ItemIdToAmount = std::move(owned);
        GameManager::Backend().SetLoggedInUser(std::make_shared<User>(model));
    }

    // A board of `size` cards 1, 2, ... of which the first `discovered` are revealed.
    static std::string BoardJson(int size, int discovered)
    {
        std::string board;
        for (int i = 0; i < size; ++i)
            board += (i ? "," : "") + std::string(R"({"CardId":)") + std::to_string(i + 1) + R"(,"IsDiscovered":)"
                + (i < discovered ? "true" : "false") + "}";
        return "[" + board + "]";
    }
    static void SetCardsProgress(int size, int discovered)
    {
        SetProgress(
            R"({"Progress":{"2":{"EventId":2,"CardsProgressModel":{"Board":)" + BoardJson(size, discovered) + "}}}}");
    }

    // Completes the last request sent the way the case says; `data` is the data of a 200.
    void Finish(Ending ending, const std::string& data = "true")
    {
        // A failure here leaves Finish alone; the calling test runs on and reports its own
        // mismatches.
        ASSERT_FALSE(Network->Sent.empty());
        // Copied, so the request stays alive even if its callback sends another one or clears the
        // list.
        std::shared_ptr<Request> request = Network->Sent.back();
        if (ending == Ending::ServerAlert) {
            InputBlocker::Unblock(); // what the transport does before it drops the answer
            // Ends the request without a response object. The code under test has to release what
            // it holds and answer its caller from here.
            request->OnDroppedByAlert();
            return;
        }
        if (ending == Ending::NoAnswer) {
            // A null response stands for a connection that never answered.
            request->CallOnFinished(nullptr);
            return;
        }
        std::shared_ptr<RequestResponse> response = RequestResponse::Parse(
            ending == Ending::Ok ? R"({"status":200,"data":)" + data + "}" : std::string(R"({"status":500})"));
        request->CallOnFinished(response.get());
    }

    // The event-action route and parameters of the last request sent.
    std::pair<std::string, Request::Pairs> LastSent() const
    {
        // An empty route makes the comparison fail with a readable message; back() on an empty
        // vector would be undefined.
        if (Network->Sent.empty())
            return {};
        const auto& request = Network->Sent.back();
        return {request->Route(), request->GetParams().value_or(Request::Pairs{})};
    }
    // Needs a request in Sent. Gives nothing if the header is absent, which differs from a header
    // with an empty value.
    std::optional<std::string> LastEventHeader() const
    {
        for (const auto& [name, value] : Network->Sent.back()->GetHeaders())
            if (name == "eventId")
                return value;
        return std::nullopt;
    }

    std::shared_ptr<SpinEvent> Wheel() { return EventOf(SPIN)->Spin(); }
    std::shared_ptr<CardGame> Cards() { return EventOf(CARDS)->CardGame(); }
    std::shared_ptr<EventMinigame> Game() { return EventOf(MINI)->MiniGame(); }
    double Gems() { return GameManager::Pocket().Premium().Amount(); }
};

TEST_F(EventGamesTest, GemPricesAreHeldToTheirListAndAnEmptyListMakesNothingPayable)
{
    // No progress: the first price, but nothing can be bought.
    EXPECT_EQ(Wheel()->CurrentGemsPrice(), 10);
    // The flag asks for the alert. The loop below passes false and shows none.
    EXPECT_FALSE(Wheel()->IsAvaiableForGems(true));
    EXPECT_EQ(Alerts->Shown, std::vector<std::string>{"EVENT_ACTIONS_FOR_GEM_LIMIT"});
    // The count bought is the index into the three prices, held to the list: 5 reads the last one
    // and -1 the first.
    const std::pair<int, double> spins[] = {{0, 10}, {2, 40}, {5, 40}, {-1, 10}};
    for (const auto& [bought, price] : spins) {
        SetProgress(
            R"({"Progress":{"1":{"EventId":1,"EventSpinProgress":{"GemsBuyCount":)" + std::to_string(bought) + "}}}}");
        EXPECT_EQ(Wheel()->CurrentGemsPrice(), price) << bought;
        // The price stays at 40 past the end of the list, but buying stops there: three prices
        // allow three gem spins.
        EXPECT_EQ(Wheel()->IsAvaiableForGems(false), bought < 3) << bought;
    }
    // The mini game's prices are truncated.
    const std::pair<int, int> retries[] = {{0, 99}, {1, 600}, {7, 600}};
    for (const auto& [count, price] : retries) {
        SetProgress(
            R"({"Progress":{"4":{"EventId":4,"MiniGameProgress":{"GemsRetryCount":)" + std::to_string(count) + "}}}}");
        EXPECT_EQ(Game()->CurrentGemsPrice(), price) << count;
    }
    // Card reveals by the cards already revealed.
    const std::pair<int, int> reveals[] = {{0, 1}, {1, 2}, {2, 3}, {3, 3}, {4, 3}};
    for (const auto& [revealed, price] : reveals) {
        SetCardsProgress(9, revealed);
        EXPECT_EQ(Cards()->CurrentPrice(), price) << revealed;
    }

    LogCapture log;
    Spin->GemPrices.clear();
    Board->OpenCardPrices.clear();
    Mini->GemsPrices.clear();
    // Fifty action items, so the missing ActionItem below comes from the empty price list and not
    // from a shortage.
    LogInWith({{ACTION, 50}});
    SetProgress(
        R"({"Progress":{"1":{"EventId":1,"EventSpinProgress":{}},"2":{"EventId":2,"CardsProgressModel":{"Board":)"
        + BoardJson(9, 0) + R"(}}}})");
    EXPECT_EQ(Wheel()->CurrentGemsPrice(), 0);
    EXPECT_FALSE(Wheel()->CanBeSpinnedForGems(false));
    EXPECT_EQ(Cards()->CurrentPrice(), 0);
    EXPECT_EQ(Cards()->ActionItem(), nullptr) << "never a free reveal";
    EXPECT_EQ(Game()->CurrentGemsPrice(), 0);
    std::vector<bool> answers;
    Wheel()->SpinWheel([&](bool ok, auto) { answers.push_back(ok); }, true, false);
    Cards()->GetCardById(1)->Choose([&](bool ok) { answers.push_back(ok); });
    Game()->TryForGems([&](bool ok) { answers.push_back(ok); });
    // Each refused action still runs its callback, once, with false.
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(Network->Sent.empty());
    EXPECT_TRUE(log.Has(Platform::LogLevel::Error, "has no gem prices"));
    EXPECT_TRUE(log.Has(Platform::LogLevel::Error, "Prices are null"));
}

TEST_F(EventGamesTest, NobodyLoggedInMeansNoPriceItemsAndNothingSent)
{
    LogCapture log;
    EXPECT_EQ(Wheel()->TryPrice(), nullptr);
    EXPECT_EQ(Wheel()->Token(), nullptr);
    EXPECT_FALSE(log.Has(Platform::LogLevel::Error, "Token for event")) << "offline reads are quiet";
    EXPECT_EQ(Cards()->ActionItem(), nullptr);
    EXPECT_EQ(Game()->Price(), nullptr);
    EXPECT_FALSE(Game()->IsAbleToPlay());
    std::vector<bool> answers;
    // Reads true if the spin succeeded or brought indexes along, so the false expected below rules
    // out both.
    Wheel()->SpinWheel([&](bool ok, auto indexes) { answers.push_back(ok || indexes); }, false, false);
    Cards()->ResetBoard([&](bool ok) { answers.push_back(ok); });
    Game()->RegisterGameFinished(10, false, [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(Network->Sent.empty());
    EXPECT_EQ(Alerts->Shown[0], "WE_CANT_CONNECT_TO_SERVER_NOT_LOGGED_IN");

    // After a log-in the price items come from the server inventory, and stay.
    LogInWith({{TOKEN, 7}});
    // The empty results from before the log-in must not have been remembered.
    ASSERT_NE(Wheel()->TryPrice(), nullptr);
    // The same object twice: the price item is built once and then reused.
    EXPECT_EQ(Wheel()->TryPrice(), Wheel()->TryPrice());
    EXPECT_EQ(Wheel()->TryPrice()->Amount(), 2);
    EXPECT_EQ(Wheel()->TryPriceX10()->Amount(), 20);
    EXPECT_EQ(Wheel()->Token()->Amount(), 7);
    // The 7 tokens cover one spin at 2 but not ten at 20.
    EXPECT_TRUE(Wheel()->TryPrice()->IsEnough(false));
    EXPECT_FALSE(Wheel()->TryPriceX10()->IsEnough(false));
}

TEST_F(EventGamesTest, TheSpinQueryAnswersTheRefusalTheSpinShows)
{
    // One refusal per row. The same state is put to the query and then to the action, so that the
    // two cannot drift apart.
    struct Case {
        const char* Name;
        bool LoggedIn;
        double Tokens;
        int GemsBought;
        double Gems;
        bool ForGems;
        const char* Key; // none: a silent refusal
    };
    const Case cases[] = {
        {"logged out", false, 25, 0, 100, false, "WE_CANT_CONNECT_TO_SERVER_NOT_LOGGED_IN"},
        {"the tokens short", true, 1, 0, 100, false, nullptr},
        {"the gem spins used up", true, 25, 3, 100, true, "EVENT_ACTIONS_FOR_GEM_LIMIT"},
        {"the gems short", true, 25, 1, 5, true, "NOT_ENOUGH_GEMS_ALERT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.LoggedIn)
            LogInWith({{TOKEN, c.Tokens}});
        else
            GameManager::Backend().SetLoggedInUser(nullptr);
        // Set for token spins too, because without progress a gem spin is refused for another
        // reason.
        SetProgress(R"({"Progress":{"1":{"EventId":1,"EventSpinProgress":{"GemsBuyCount":)"
            + std::to_string(c.GemsBought) + "}}}}");
        GameManager::Pocket().Premium().Initialize(c.Gems);
        // Cleared before the query, so that the next check can show that asking has no effect on
        // the screen.
        Alerts->Shown.clear();
        const Refused refusal = Wheel()->SpinRefusal(c.ForGems, false);
        ASSERT_TRUE(refusal);
        EXPECT_TRUE(Alerts->Shown.empty()) << "asking shows nothing";
        // A silent refusal is still a refusal, just with an empty key.
        EXPECT_EQ(refusal->AlertKey, c.Key ? c.Key : "");
        std::vector<bool> answers;
        Wheel()->SpinWheel([&](bool ok, auto) { answers.push_back(ok); }, c.ForGems, false);
        EXPECT_EQ(answers, std::vector<bool>{false});
        // AsShown turns the refusal into the alert list the spin must produce, an empty one for
        // the silent case.
        EXPECT_EQ(Alerts->Shown, Testing::AsShown(refusal));
        EXPECT_TRUE(Network->Sent.empty());
    }
    LogInWith({{TOKEN, 25}});
    // The last row left the bought count at 1, so the gem spin costs 20 of these 100.
    GameManager::Pocket().Premium().Initialize(100);
    EXPECT_FALSE(Wheel()->SpinRefusal(false, false));
    EXPECT_FALSE(Wheel()->SpinRefusal(true, false));
}

TEST_F(EventGamesTest, ASpinSendsItsAmountAndSpendsGemsOnlyAfterA200)
{
    LogInWith({{TOKEN, 25}});
    // One spin already bought, which makes the next cost 20 gems.
    SetProgress(R"({"Progress":{"1":{"EventId":1,"EventSpinProgress":{"GemsBuyCount":1}}}})");
    struct Case {
        const char* Name;
        bool ForGems;
        bool Ten;
        Ending End;
        // The token price of the spins, 2 or 20. It is sent unchanged when gems pay for the spin.
        std::string Amount;
        double GemsSpent;
        std::vector<std::string> Alerts;
        bool Result;
    };
    // Failures with a response and without one show the same alert, while a drop by a server alert
    // adds none of its own.
    const Case cases[] = {
        {"tokens", false, false, Ending::Ok, "2", 0, {}, true},
        {"ten for tokens", false, true, Ending::Ok, "20", 0, {}, true},
        {"gems", true, false, Ending::Ok, "2", 20, {}, true},
        {"gems refused", true, false, Ending::Refused, "2", 0, {"CONNECTION_PROBLEMS"}, false},
        {"gems without an answer", true, false, Ending::NoAnswer, "2", 0, {"CONNECTION_PROBLEMS"}, false},
        {"gems dropped by a server alert", true, false, Ending::ServerAlert, "2", 0, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Alerts->Shown.clear();
        Network->Sent.clear();
        // SetProgress and earlier rows may have raised the count; the row must see its own refresh
        // alone.
        ProgressRefreshes = 0;
        // Taken per row, since the successful gem spin lowers the balance from 1000 to 980 for the
        // rows after it.
        const double gems = Gems();
        std::vector<std::pair<bool, std::vector<int>>> results;
        Wheel()->SpinWheel(
            [&](bool ok, std::optional<std::vector<int>> indexes) {
                // -1 marks missing indexes, so that they cannot be mistaken for an empty list.
                results.push_back({ok, indexes.value_or(std::vector<int>{-1})});
            },
            c.ForGems, c.Ten);
        ASSERT_EQ(Network->Sent.size(), 1u);
        EXPECT_EQ(LastSent().first, "/users/newEvents/spin");
        EXPECT_EQ(LastSent().second, (Request::Pairs{{"amount", c.Amount}}));
        EXPECT_EQ(LastEventHeader(), "1");
        EXPECT_EQ(Gems(), gems) << "nothing spent before the answer";
        // The data goes out with a 200 only; the other endings ignore it.
        Finish(c.End, R"({"ResultIndexes":[2,0]})");
        EXPECT_EQ(Gems(), gems - c.GemsSpent);
        EXPECT_EQ(Alerts->Shown, c.Alerts);
        // Exactly one callback per ending. A second one would give the caller the result twice.
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].first, c.Result);
        const std::vector<int> expected = c.Result ? std::vector<int>{2, 0} : std::vector<int>{-1};
        EXPECT_EQ(results[0].second, expected);
        // The progress is refreshed once however the request ended, failures included.
        EXPECT_EQ(ProgressRefreshes, 1);
    }
    // Not enough tokens and no gems chosen: nothing is sent. Not enough gems: the alert, nothing sent.
    Network->Sent.clear();
    LogInWith({{TOKEN, 1}});
    // A refusal must also cope with an empty callback.
    Wheel()->SpinWheel(nullptr, false, false);
    GameManager::Pocket().Premium().Initialize(5);
    Alerts->Shown.clear();
    Wheel()->SpinWheel(nullptr, true, false);
    EXPECT_TRUE(Network->Sent.empty());
    EXPECT_EQ(Alerts->Shown.size(), 1u);
    // rfind with position 0 tests for a prefix, leaving the rest of the alert text open.
    EXPECT_EQ(Alerts->Shown[0].rfind("NOT_ENOUGH_GEMS_ALERT", 0), 0u);
}

TEST_F(EventGamesTest, ResultsAreClaimedOnlyForIndexesOnTheWheel)
{
    std::vector<std::pair<int, double>> claimed;
    GameManager::EventManager().OnItemClaimed.Add(this, [&](const Item* item, double amount) {
        claimed.push_back({item->Id(), amount});
    });
    // The wheel has three items, so 3 and -1 lie just outside and must claim nothing. 2 and 0 then
    // claim 50 and 5, in that order.
    for (int index : {3, -1, 2, 0})
        Wheel()->ReciveRandomizedItem(index);
    // The handler writes into a local list, so it is detached before the list goes away.
    GameManager::EventManager().OnItemClaimed.Remove(this);
    EXPECT_EQ(claimed, (std::vector<std::pair<int, double>>{{STARDUST, 50}, {STARDUST, 5}}));
}

TEST_F(EventGamesTest, TheBoardIsPreparedOnlyWithTheRemoteNumberOfCards)
{
    LogCapture log;
    // No progress has been set yet. The queries must answer as if nothing were revealed instead of
    // following a null.
    EXPECT_FALSE(Cards()->IsBoardPrepared());
    EXPECT_EQ(Cards()->GetDiscoveredCardsNumber(), 0);
    EXPECT_TRUE(log.Has(Platform::LogLevel::Warning, "Cards progress is null"));
    EXPECT_FALSE(Cards()->GetBoard());

    // One card short of nine. The whole board then counts as not prepared, and its two revealed
    // cards are not counted either.
    SetCardsProgress(8, 2);
    EXPECT_FALSE(Cards()->IsBoardPrepared());
    EXPECT_EQ(Cards()->ReveleadCardsAmount(), 0);
    EXPECT_FALSE(Cards()->GetBoard());
    EXPECT_TRUE(log.Has(Platform::LogLevel::Error, "Can't return board, it's not prepared."));
    EXPECT_TRUE(Cards()->IsAbleToReset()) << "a board that is not prepared is reset for free";

    SetCardsProgress(9, 3);
    EXPECT_TRUE(Cards()->IsBoardPrepared());
    EXPECT_TRUE(Cards()->IsAnythingRevelead());
    EXPECT_FALSE(Cards()->AreAllCardsDiscovered());
    EXPECT_EQ(Cards()->ReveleadCardsAmount(), 3);
    std::optional<std::vector<std::shared_ptr<Card>>> board = Cards()->GetBoard();
    ASSERT_TRUE(board);
    ASSERT_EQ(board->size(), 9u);
    // Indexes start at 0 and the ids of this board at 1, so index 4 holds card 5.
    EXPECT_EQ((*board)[4]->Id(), 5);
    // Both ways lead to the same card object.
    EXPECT_EQ(Cards()->GetCardByIndex(4), (*board)[4]);
    // One past the last index of nine cards gives null.
    EXPECT_EQ(Cards()->GetCardByIndex(9), nullptr);
    EXPECT_TRUE(Cards()->GetCardById(2)->IsDiscovered());
    EXPECT_FALSE(Cards()->GetCardById(4)->IsDiscovered());
    // An id not on the board reads as discovered, so that it cannot be chosen.
    EXPECT_TRUE(Cards()->GetCardById(10)->IsDiscovered());
    EXPECT_TRUE(log.Has(Platform::LogLevel::Error, "Didn't find card with id: 10"));
    // Unlike card 10, this id is not among the possible cards at all, so there is no object to
    // return.
    EXPECT_EQ(Cards()->GetCardById(11), nullptr);
    EXPECT_FALSE(Cards()->IsThisLastCardToBeRevealed());
    // Eight of nine revealed leaves a single card.
    SetCardsProgress(9, 8);
    EXPECT_TRUE(Cards()->IsThisLastCardToBeRevealed());
}

TEST_F(EventGamesTest, ARevealSendsTheCardAndAnswersEveryEnding)
{
    LogInWith({{ACTION, 10}});
    // With eight cards open the price is the last in the list, 3, which the 10 action items cover.
    SetCardsProgress(9, 8);
    std::shared_ptr<Card> last = Cards()->GetCardById(9);
    std::vector<bool> answers;
    // Revealing the ninth card finishes the board, and this sets the flag for the shuffle. The
    // flag is checked before Finish because it must not wait for the answer.
    last->Choose([&](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(Cards()->ShuffleAfterLastCardRecived) << "set before the request goes";
    // One block is held from the sending until the answer, however that ends.
    EXPECT_EQ(InputBlocker::Count(), 1);
    EXPECT_EQ(LastSent().first, "/users/newEvents/openCard");
    EXPECT_EQ(LastSent().second, (Request::Pairs{{"cardId", "9"}}));
    EXPECT_EQ(LastEventHeader(), "2");
    Finish(Ending::Ok);
    EXPECT_EQ(InputBlocker::Count(), 0);

    // A fresh board, so that card 1 can be chosen. Failed reveals do not change the progress, so
    // the loop can choose the same card each time.
    SetCardsProgress(9, 0);
    const std::pair<Ending, std::vector<std::string>> endings[] = {
        {Ending::Refused, {"ALERT_COULDNT_REVEAL_CARD"}},
        {Ending::NoAnswer, {"ALERT_COULDNT_REVEAL_CARD"}},
        {Ending::ServerAlert, {}},
    };
    for (const auto& [ending, alerts] : endings) {
        Alerts->Shown.clear();
        Cards()->GetCardById(1)->Choose([&](bool ok) { answers.push_back(ok); });
        Finish(ending);
        EXPECT_EQ(Alerts->Shown, alerts);
        // Back to zero after each failure; a block left behind would lock the player's input.
        EXPECT_EQ(InputBlocker::Count(), 0);
    }
    // One true from the last card, then one false per failed ending.
    EXPECT_EQ(answers, (std::vector<bool>{true, false, false, false}));

    // A discovered card, too few action items and an ended event answer false unsent.
    Network->Sent.clear();
    answers.clear();
    SetCardsProgress(9, 2);
    // Card 1 is one of the two revealed cards.
    Cards()->GetCardById(1)->Choose([&](bool ok) { answers.push_back(ok); });
    LogInWith({{ACTION, 2}});
    Cards()->GetCardById(5)->Choose([&](bool ok) { answers.push_back(ok); }); // costs 3
    // The event ended 10 s ago. This check gives an alert of its own, while the list is cleared
    // just below to leave out the earlier refusals.
    SetCalendar({{CARDS, -7200, -10}});
    Alerts->Shown.clear();
    Cards()->GetCardById(5)->Choose([&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(Network->Sent.empty());
    ASSERT_EQ(Alerts->Shown.size(), 1u);
    EXPECT_EQ(Alerts->Shown[0].front(), '!') << "the event's own timer text";
}

TEST_F(EventGamesTest, ABoardResetIsFreeUntilPreparedAndThenNeedsARevealAndItsPrice)
{
    // One short of the price of 3.
    LogInWith({{RESET, 2}});
    std::vector<bool> answers;
    auto record = [&](bool ok) { answers.push_back(ok); };
    // Prepared but untouched. The price is short as well, yet the alert names the missing reveal,
    // so that condition is checked first.
    SetCardsProgress(9, 0);
    Cards()->ResetBoard(record);
    EXPECT_EQ(Alerts->Shown, std::vector<std::string>{"ALERT_NOTHING_WAS_REVEALED_CARDBOARD"});
    SetCardsProgress(9, 1);
    // With one card revealed the price is the next obstacle.
    Cards()->ResetBoard(record); // 2 of 3 reset items
    EXPECT_TRUE(Network->Sent.empty());
    EXPECT_EQ(Alerts->Shown.back().rfind("NOT_ENOUGH_ITEM_ALERT", 0), 0u);

    // Four cards are not a prepared board, so the 2 reset items no longer matter.
    SetCardsProgress(4, 1); // not prepared: free
    const std::pair<Ending, std::vector<std::string>> endings[] = {
        {Ending::Ok, {}},
        {Ending::Refused, {"ALERT_COULDNT_REFRESH_CARD"}},
        {Ending::ServerAlert, {}},
    };
    for (const auto& [ending, alerts] : endings) {
        Alerts->Shown.clear();
        Cards()->ResetBoard(record);
        // A reset holds the plain blocker, where a reveal uses the counted one.
        EXPECT_TRUE(Blocker->Plain);
        EXPECT_EQ(LastSent().first, "/users/newEvents/resetBoard");
        EXPECT_TRUE(LastSent().second.empty());
        Finish(ending);
        // Released on each of these endings, also when a server alert drops the answer.
        EXPECT_FALSE(Blocker->Plain);
        EXPECT_EQ(Alerts->Shown, alerts);
    }
    // The first two are the refusals that sent nothing; the other three follow the endings of the
    // loop.
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true, false, false}));
}

TEST_F(EventGamesTest, VideoRewardsGoOnlyAfterAWatchedVideoAndOnlyLog)
{
    // An empty inventory is enough, as a video reward has no price.
    LogInWith({});
    // False means that the video was not watched to its end, so no request may go out.
    Wheel()->GetVideoReward(false);
    Cards()->SendGetRewardVideoRequest(false);
    EXPECT_TRUE(Network->Sent.empty());

    LogCapture log;
    Wheel()->GetVideoReward(true);
    // The wheel takes the counted blocker here, the card board below the plain one.
    EXPECT_EQ(InputBlocker::Count(), 1);
    EXPECT_EQ(LastSent().first, "/users/newEvents/spinVideo");
    // Reset so that the count covers this answer alone.
    ProgressRefreshes = 0;
    Finish(Ending::Refused);
    EXPECT_EQ(InputBlocker::Count(), 0);
    EXPECT_EQ(ProgressRefreshes, 1);
    EXPECT_TRUE(log.Has(Platform::LogLevel::Warning, " video reward of event Id : 1 request failed"));

    Cards()->SendGetRewardVideoRequest(true);
    EXPECT_TRUE(Blocker->Plain);
    EXPECT_EQ(LastSent().first, "/users/newEvents/cardsVideo");
    Finish(Ending::ServerAlert);
    EXPECT_FALSE(Blocker->Plain);
    EXPECT_TRUE(log.Has(Platform::LogLevel::Warning, "Card Event video respose failed"));
    // Two failed rewards and no alert: the failures go to the log alone.
    EXPECT_TRUE(Alerts->Shown.empty());

    // The cooldowns run on the server clock from the last video.
    Timer::UpdateServerTimestamp(Now + 5000);
    // The last video was 600 s ago and the wait is 3600 s, which leaves 3000.
    SetProgress(R"({"Progress":{"1":{"EventId":1,"EventSpinProgress":{"LastVideoTs":)"
        + std::to_string(Timer::ServerTimestamp() - 600) + "}}}}");
    EXPECT_EQ(Wheel()->GetVideoCooldown(), 3000);
}

TEST_F(EventGamesTest, AScoreIsReportedWithItsFlagAndTheCallbackAlwaysRuns)
{
    LogInWith({{TOKEN, 1}});
    // The single token is exactly the price of one try.
    EXPECT_TRUE(Game()->IsAbleToPlay());
    std::vector<bool> answers;
    Game()->RegisterGameFinished(4200, true, [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(InputBlocker::Count(), 1);
    EXPECT_EQ(LastSent().first, "/users/newEvents/reportScore");
    // The flag is sent as text with a capital letter, True or False, so std::to_string or a stream
    // would not give this form.
    EXPECT_EQ(LastSent().second, (Request::Pairs{{"score", "4200"}, {"double", "True"}}));
    EXPECT_EQ(LastEventHeader(), "4");
    Finish(Ending::Ok);
    Game()->RegisterGameFinished(10, false, [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(LastSent().second, (Request::Pairs{{"score", "10"}, {"double", "False"}}));
    Finish(Ending::Refused);
    // The second report was refused by the server, and its callback ran all the same.
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_EQ(Alerts->Shown, std::vector<std::string>{"ALERT_COULDNT_REPORT_SCORE"});
    EXPECT_EQ(InputBlocker::Count(), 0);
}

TEST_F(EventGamesTest, ARetryAsksFromFiveHundredGemsAndSpendsOnlyAfterA200)
{
    // No tokens at all: a retry is paid in gems and needs none.
    LogInWith({});
    std::vector<bool> answers;
    auto record = [&](bool ok) { answers.push_back(ok); };
    // 499 goes at once.
    Mini->GemsPrices = {499, 500};
    // No progress yet, so the first price of 499 applies, one below the limit for asking.
    Game()->TryForGems(record);
    EXPECT_TRUE(Question->Asked.empty());
    EXPECT_EQ(LastSent().first, "/users/newEvents/minigameRetry");
    // The request is out, but the gems wait for the answer.
    EXPECT_EQ(Gems(), 1000);
    Finish(Ending::Ok);
    // 1000 - 499 leaves 501, just enough for one retry at 500.
    EXPECT_EQ(Gems(), 501);

    // 500 asks first; no spends and sends nothing.
    SetProgress(R"({"Progress":{"4":{"EventId":4,"MiniGameProgress":{"GemsRetryCount":1}}}})");
    Network->Sent.clear();
    // One retry already bought selects the second price, 500, which is the first amount that needs
    // a confirmation.
    Game()->TryForGems(record);
    EXPECT_EQ(Question->Asked, std::vector<std::string>{"CONFIRM_EVENT_GAME_RETRY:500"});
    Question->Answer(false);
    // The request goes out from the answer, not from TryForGems, so a no leaves nothing to take
    // back.
    EXPECT_TRUE(Network->Sent.empty());
    // An earlier answer is not remembered: each further try asks again.
    Game()->TryForGems(record);
    Question->Answer(true);
    ASSERT_EQ(Network->Sent.size(), 1u);
    Finish(Ending::Refused);
    EXPECT_EQ(Alerts->Shown, std::vector<std::string>{"EVENT_PROBLEM_OCCURED_SCREEN"});
    // A refusal after the confirmation costs nothing, so the same 501 gems serve the tries below.
    EXPECT_EQ(Gems(), 501);
    Game()->TryForGems(record);
    Question->Answer(true);
    Finish(Ending::ServerAlert);
    EXPECT_EQ(Gems(), 501);
    EXPECT_EQ(InputBlocker::Count(), 0);
    Game()->TryForGems(record);
    Question->Answer(true);
    Finish(Ending::Ok);
    // 501 - 500 leaves 1, which sets up the shortage tested next.
    EXPECT_EQ(Gems(), 1);

    // Short of gems: the alert once, and nothing asked or sent.
    Network->Sent.clear();
    Alerts->Shown.clear();
    // With 1 gem against 500 the balance is checked before the question, so the player is not
    // asked to confirm what cannot be paid.
    Game()->TryForGems(record);
    EXPECT_EQ(Alerts->Shown.size(), 1u);
    EXPECT_TRUE(Network->Sent.empty());
    // The first true is the retry at 499 and the second the paid one at 500; the last false is the
    // shortage.
    EXPECT_EQ(answers, (std::vector<bool>{true, false, false, true, false}));
}

} // namespace
} // namespace QuorlinLogic::Testing
