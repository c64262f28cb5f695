/*
 * Builds the shared ground for the event game tests on static game services. SetUp puts item
 * templates, a test network, a confirm popup and two configured events into those services, and
 * TearDown takes them out again. A test logs a user in, may set a board, acts on the screen, then
 * reads the route of a held request and answers it. Replies run the request's own callback, and
 * claims heard from the event manager collect in a list the test can check.
 */
#pragma once
// A loaded client with the card board and the spin wheel built on the test canvas, over a cards
// event (2) and a spin event (1) whose tokens and action items are server items of a logged-in
// user. Requests go to a held network that the test answers; every claimed item is recorded.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/shell/Resources.hpp"
#include "client/ui/kit/ControlsFixture.hpp"
#include "engine/data/InventoryModel.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/INetworkManager.hpp"
#include "logic/backend/Request.hpp"
#include "logic/backend/RequestResponse.hpp"
#include "logic/backend/User.hpp"
#include "logic/backend/UserModel.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/Settings.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/ItemModel.hpp"
#include "logic/items/ItemTemplates.hpp"
#include "logic/items/Items.hpp"
#include "logic/support/EventsFixture.hpp"

namespace Velmora::Testing {

// Nothing is answered by itself: a request stays pending until a test calls its finish callback,
// so states between sending and reply can be checked.
class HeldEventNetwork : public QuorlinLogic::INetworkManager {
public:
    // In sending order and not emptied by an answer, so indices stay valid and one request can be
    // answered twice.
    std::vector<std::shared_ptr<QuorlinLogic::Request>> Sent;
    void Send(std::shared_ptr<QuorlinLogic::Request> request) override { Sent.push_back(std::move(request)); }
    // The key and the delay are dropped and the request is held at once, so tests need not wait
    // for it.
    void SendOnceDelayed(const std::string&, int, std::shared_ptr<QuorlinLogic::Request> request) override
    {
        Send(std::move(request));
    }
    void Loop() override { }
};

// A yes/no question held until the test answers it (possibly twice).
class HeldConfirm : public QuorlinLogic::IConfirmPopup {
public:
    std::vector<std::string> Asked;
    // Empty until the first question, and calling it then throws. A newer question replaces the
    // callback of the older one.
    std::function<void(bool)> Answer;
    void SetupConfig(
        std::function<void(bool)> onResult, const std::string& tag, const std::vector<std::string>& args) override
    {
        // Only the first argument is kept: tag "BUY" with arguments "3" and "x" is recorded as
        // "BUY:3".
        Asked.push_back(args.empty() ? tag : tag + ":" + args.front());
        Answer = std::move(onResult);
    }
};

class EventGamesScreenTest : public ControlsTest, public QuorlinLogic::Testing::EventsSetup {
protected:
    static constexpr int SPIN = 1;
    static constexpr int CARDS = 2;
    static constexpr int GEMS = 3;
    static constexpr int STARDUST = 7;
    static constexpr int TOKEN = 301;
    static constexpr int ACTION = 302;
    static constexpr int RESET = 303;

    std::shared_ptr<HeldEventNetwork> Network = std::make_shared<HeldEventNetwork>();
    std::shared_ptr<HeldConfirm> Question = std::make_shared<HeldConfirm>();
    // Every claim heard: template id and amount.
    std::vector<std::pair<int, double>> Claims;

    void SetUp() override
    {
        ControlsTest::SetUp();
        Resources::RegisterTemplates();
        EmptyEvents();
        auto templates = std::make_shared<QuorlinLogic::ItemTemplates>();
        for (int id : {GEMS, STARDUST, TOKEN, ACTION, RESET}) {
            auto model = std::make_shared<QuorlinLogic::ItemModel>();
            model->Id = id;
            model->Amount = 1;
            // TOKEN, ACTION and RESET (301 to 303) become server items; GEMS (3) and STARDUST (7)
            // do not.
            model->IsServerItem = id > 300;
            templates->Items.push_back(model);
        }
        QuorlinLogic::GameManager::Items().Refresh(templates);
        QuorlinLogic::GameManager::RegisterNetworkManager(Network);
        QuorlinLogic::ConfirmPopup::Register(Question);
        QuorlinLogic::GameManager::EventManager().OnItemClaimed.Add(
            this, [this](const QuorlinLogic::Item* item, double amount) { Claims.emplace_back(item->Id(), amount); });

        auto& spin = AddEvent(SPIN, QuorlinLogic::EventModelType::SpinEvent);
        spin.SpinConfig = std::make_shared<QuorlinLogic::SpinEventBackendConfig>();
        spin.SpinConfig->Token = {TOKEN, 1};
        spin.SpinConfig->Price = {TOKEN, 2};
        // Eight prizes of one item with amounts 10 to 17, so the amount of a claim tells which
        // prize was won.
        for (int i = 0; i < 8; ++i)
            spin.SpinConfig->Items.push_back({STARDUST, double(10 + i)});
        spin.SpinConfig->GemPrices = {10, 20};
        spin.SpinConfig->SecondsBeforeVideo = 3600;
        auto& cards = AddEvent(CARDS, QuorlinLogic::EventModelType::CardsEvent);
        cards.CardsConfig = std::make_shared<QuorlinLogic::EventCardsBackendConfig>();
        cards.CardsConfig->TokenId = TOKEN;
        cards.CardsConfig->ActionItem = {ACTION, 1};
        cards.CardsConfig->ResetBoardPrice = {RESET, 3};
        cards.CardsConfig->OpenCardPrices = {1};
        // Card n gives 100 + n, so a claim of 104 can only come from card 4.
        for (int id = 1; id <= 9; ++id)
            cards.CardsConfig->PossibleCards.push_back({id, {STARDUST, double(100 + id)}});
        Register();
        SetCalendar({{SPIN, -10, 3600}, {CARDS, -10, 3600}});
        // Gems are counted here and not in the user's inventory, so a gem counter shows 100 even
        // when LogInWith lists none.
        QuorlinLogic::GameManager::Pocket().Premium().Initialize(100);
        // The block count is static, so one left over from an earlier test would shift each count
        // read through Blocked.
        ASSERT_EQ(QuorlinLogic::InputBlocker::Count(), 0);
    }
    void TearDown() override
    {
        // The handler captures this fixture, which dies before the static event manager, so it
        // must be removed here.
        QuorlinLogic::GameManager::EventManager().OnItemClaimed.Remove(this);
        QuorlinLogic::ConfirmPopup::Register(nullptr);
        QuorlinLogic::GameManager::RegisterNetworkManager(nullptr);
        // A test may end with blocks still held; they are drained so that the next SetUp finds a
        // count of zero.
        while (QuorlinLogic::InputBlocker::Count() > 0)
            QuorlinLogic::InputBlocker::StartUnblocking();
        QuorlinLogic::InputBlocker::Unblock();
        EmptyEvents();
        ControlsTest::TearDown();
    }

    // SetUp logs nobody in, so tests call this themselves. Each call installs a new user with just
    // these amounts, so earlier spending does not carry over.
    static void LogInWith(std::map<int, double> owned)
    {
        auto model = std::make_shared<QuorlinLogic::UserModel>();
        model->UserId = "u1";
        model->Inventory = std::make_shared<Harrowby::InventoryModel>();
        model->Inventory->ItemIdToAmount = std::move(owned);
        QuorlinLogic::GameManager::Settings().SetUserId("u1");
        QuorlinLogic::GameManager::Backend().SetLoggedInUser(std::make_shared<QuorlinLogic::User>(model));
    }

    // A board of nine cards 1..9 of which the first `discovered` are revealed (none: no board).
    static void SetBoard(int discovered, bool dealt = true)
    {
        std::string board;
        // With discovered = 2, cards 1 and 2 are true and 3 to 9 false. Zero still deals nine
        // hidden cards; only dealt = false leaves the array empty.
        for (int i = 0; dealt && i < 9; ++i)
            board += (i ? "," : "") + std::string(R"({"CardId":)") + std::to_string(i + 1) + R"(,"IsDiscovered":)"
                + (i < discovered ? "true" : "false") + "}";
        SetProgress(
            R"({"Progress":{"1":{"EventId":1,"EventSpinProgress":{}},"2":{"EventId":2,"CardsProgressModel":{"Board":[)"
            + board + "]}}}}");
    }

    // The route of the n-th request sent (from the last when negative).
    std::string Route(int n = -1) const
    {
        if (Network->Sent.empty())
            return {};
        // With three requests, -1 gives index 2. A negative n beyond the start wraps to a huge
        // index, which the next check turns into an empty string.
        const std::size_t at = n < 0 ? Network->Sent.size() + n : static_cast<std::size_t>(n);
        return at < Network->Sent.size() ? Network->Sent[at]->Route() : std::string();
    }

    // Answers the last request: a 200 with that data, or a 500.
    void Answer(bool ok, const std::string& data = "true", int which = -1)
    {
        ASSERT_FALSE(Network->Sent.empty());
        // Only an empty list is checked, so the index must name a request that was sent.
        const std::size_t at = which < 0 ? Network->Sent.size() + which : static_cast<std::size_t>(which);
        // The data is pasted in as raw JSON, so a string needs its own quotes. It is ignored for a
        // 500.
        std::shared_ptr<QuorlinLogic::RequestResponse> response = QuorlinLogic::RequestResponse::Parse(
            ok ? R"({"status":200,"data":)" + data + "}" : std::string(R"({"status":500})"));
        Network->Sent[at]->CallOnFinished(response.get());
    }

    static int Blocked() { return QuorlinLogic::InputBlocker::Count(); }
    int ClaimsOf(int id) const
    {
        int n = 0;
        // Counts claims, not amounts: two claims of 10 give 2.
        for (const auto& [claimed, amount] : Claims)
            n += claimed == id;
        return n;
    }
};

} // namespace Velmora::Testing
