// The event games: the spin wheel, the card board with its cards, and the mini game.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/IConfigManager.hpp"
#include "engine/data/Inventory.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/RequestResponse.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Refusal.hpp"
#include "logic/core/Timer.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/events/CardGame.hpp"
#include "logic/events/Event.hpp"
#include "logic/events/EventMinigame.hpp"
#include "logic/events/EventRequests.hpp"
#include "logic/events/EventShop.hpp"
#include "logic/events/EventsProgress.hpp"
#include "logic/events/NewEvents.hpp"
#include "logic/events/SpinEvent.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/Reward.hpp"
#include "logic/items/ServerItem.hpp"

namespace QuorlinLogic {
namespace {

// The remote configuration key from which IsThisLastCardToBeRevealed reads the size of the board.
constexpr const char* BOARD_CARDS_AMOUNT_KEY = "event_cardboard_cards_amount";

// A missing response counts as a failure, so the completions need only this one test.
bool IsOk(const RequestResponse* response)
{
    return response && response->IsOk();
}

// A server item of the template from the logged-in user's server inventory, carrying `amount`
// (the owned amount when none); none while nobody is logged in, or for an unknown template.
std::shared_ptr<ServerItem> ServerItemOf(int templateId, std::optional<double> amount = std::nullopt)
{
    Harrowby::Inventory* inventory = Item::GetServerInventory();
    if (!inventory)
        return nullptr;
    // The cast also gives null for an item that is not a ServerItem, so callers have a single null
    // case to handle.
    return std::dynamic_pointer_cast<ServerItem>(inventory->GetItem(templateId, amount));
}

// A price item, kept once made (a price is made again after a log-in when nobody was logged in).
std::shared_ptr<ServerItem> CachedPrice(std::shared_ptr<ServerItem>& cache, int templateId, double amount)
{
    // Once the cache is filled, templateId and amount are no longer looked at, so each cache must
    // serve exactly one price.
    if (!cache)
        cache = ServerItemOf(templateId, amount);
    return cache;
}

std::shared_ptr<ServerItem> TokenOf(int eventId, int templateId)
{
    return EventTokens::Find(eventId, templateId);
}

std::shared_ptr<Item> ItemOf(const ItemAmountModel& model)
{
    return Item::Create(model.Amount, model.TemplateId);
}

// The list's element at `index` held to the list (the list is not empty).
template <class T> T Clamped(const std::vector<T>& list, int index)
{
    // With the list 10, 20, 30 an index of 5 gives 30 and an index of -1 gives 10. An empty list
    // would put the upper bound at -1, below the lower one, which std::clamp does not allow.
    const int last = static_cast<int>(list.size()) - 1;
    return list[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

// Shows the alert itself when nobody is logged in, so a caller only has to report failure and
// stop.
bool IsLoggedIn()
{
    if (GameManager::Backend().IsLoggedIn())
        return true;
    NotLoggedInAlert();
    return false;
}

void RaiseProgressRefreshed()
{
    GameManager::EventManager().OnEventsProgressesRefreshed.Invoke();
}

std::shared_ptr<EventProgress> ProgressOf(int eventId)
{
    return GameManager::Backend().NewEvents().EventsProgress.GetById(eventId);
}

// Spends premium currency the server already took; a wallet that cannot pay it any more is an
// error of its own, logged (the server's answer stands).
void SpendGems(double price, const char* what)
{
    Currency& gems = GameManager::Pocket().Premium();
    // Tested before Spend, so a wallet that is short is reported and left as it is.
    if (!gems.IsEnough(price)) {
        LogicLog::Error(std::string("The gems for ") + what + " went short after the server's success: "
            + std::to_string(price) + " to pay, " + std::to_string(gems.Amount()) + " held");
        return;
    }
    gems.Spend(price);
}

} // namespace

// The spin wheel.

std::shared_ptr<EventProgress> SpinEvent::Progress() const
{
    return ProgressOf(EventId());
}

const std::vector<std::shared_ptr<Item>>& SpinEvent::Rewards()
{
    // The optional tells "not built yet" from "built and empty". Rewards keep the order of the
    // configured items, so a position in Data()->Items is also a position in this list.
    if (!_rewards) {
        _rewards.emplace();
        if (Data())
            for (const ItemAmountModel& model : Data()->Items)
                _rewards->push_back(ItemOf(model));
    }
    return *_rewards;
}

const std::shared_ptr<Item>& SpinEvent::VideoReward()
{
    // Without data the optional holds a null pointer, which counts as made and is returned from
    // then on.
    if (!_videoReward)
        _videoReward = Data() ? ItemOf(Data()->VideoReward) : nullptr;
    return *_videoReward;
}

std::shared_ptr<ServerItem> SpinEvent::TryPrice()
{
    return Data() ? CachedPrice(_price, Data()->Price.TemplateId, Data()->Price.Amount) : nullptr;
}

std::shared_ptr<ServerItem> SpinEvent::TryPriceX10()
{
    // Kept apart from the single price because the amount is part of the item: a configured amount
    // of 3 gives an item of 30 here.
    return Data() ? CachedPrice(_priceX10, Data()->Price.TemplateId, Data()->Price.Amount * 10) : nullptr;
}

std::shared_ptr<ServerItem> SpinEvent::Token() const
{
    return TokenOf(EventId(), Data() ? Data()->Token.TemplateId : 0);
}

double SpinEvent::CurrentGemsPrice() const
{
    // Clamped needs a list with at least one price, so a missing or empty one is answered with 0
    // here.
    if (!Data() || Data()->GemPrices.empty()) {
        LogicLog::Error("The spin wheel of event " + std::to_string(EventId()) + " has no gem prices");
        return 0;
    }
    std::shared_ptr<EventProgress> progress = Progress();
    const int bought = progress ? progress->EventSpinProgress()->GemsBuyCount() : 0;
    // The price rises with the number of gem spins already bought: with prices 5, 10, 20 a count
    // of 0 costs 5, and a count of 2 or more costs 20.
    return Clamped(Data()->GemPrices, bought);
}

bool SpinEvent::IsAvaiableForGems(bool notifyAlert) const
{
    std::shared_ptr<EventProgress> progress = Progress();
    const std::size_t prices = Data() ? Data()->GemPrices.size() : 0;
    // No early return is needed after the error: no count is below zero prices, so the call ends
    // in the common refusal.
    if (prices == 0)
        LogicLog::Error("The spin wheel of event " + std::to_string(EventId()) + " has no gem prices");
    // There is one gem spin per listed price: with three prices the counts 0 to 2 pass and 3 is
    // refused. A negative count is raised to 0 first, since the cast to size_t would turn it into
    // a huge number. Without a progress record the answer is no.
    if (progress && static_cast<std::size_t>(std::max(0, progress->EventSpinProgress()->GemsBuyCount())) < prices)
        return true;
    if (notifyAlert)
        AlertManager::Show("EVENT_ACTIONS_FOR_GEM_LIMIT");
    return false;
}

bool SpinEvent::CanBeSpinnedForGems(bool notifyAlert) const
{
    // The purchase limit comes first, so the price is read only when a price list exists, and at
    // most one of the two alerts is shown.
    if (!IsAvaiableForGems(notifyAlert))
        return false;
    const Refused gems = GameManager::Pocket().Premium().ShortfallRefusal(CurrentGemsPrice());
    if (gems && notifyAlert)
        gems->Show();
    return !gems;
}

Refused SpinEvent::SpinRefusal(bool isForGems, bool is10x)
{
    // The login is tested before the price, because without a logged-in user's inventory no price
    // item can be made and the refusal would be a silent one.
    if (!GameManager::Backend().IsLoggedIn())
        return Refusal::NotLoggedIn();
    std::shared_ptr<ServerItem> price = is10x ? TryPriceX10() : TryPrice();
    // A gem spin needs the item price as well, since SpinWheel sends that item's amount whichever
    // way the spin is paid.
    if (!price)
        return Refusal::Silent();
    if (isForGems) {
        // Asked without its alert, because the refusal returned here carries the same message.
        if (!IsAvaiableForGems(false))
            return Refusal::Alert("EVENT_ACTIONS_FOR_GEM_LIMIT");
        return GameManager::Pocket().Premium().ShortfallRefusal(CurrentGemsPrice());
    }
    return price->IsEnough(false) ? std::nullopt : Refused(Refusal::Silent());
}

int SpinEvent::VideoCooldown() const
{
    if (!Data())
        return 0;
    std::shared_ptr<EventProgress> progress = Progress();
    const double last = progress ? progress->EventSpinProgress()->LastVideoTs() : 0;
    // The moment the next video is due is the last one plus the configured wait: 1000 and 600 give
    // 1600. Without a progress record the sum starts from 0.
    return Timer::GetSecondsLeft(last + Data()->SecondsBeforeVideo, true);
}

void SpinEvent::SpinWheel(SpinCallback callback, bool isForGems, bool is10x)
{
    // A refused spin reports false and no result at once, before anything is sent.
    if (Refuse(SpinRefusal(isForGems, is10x))) {
        if (callback)
            callback(false, std::nullopt);
        return;
    }
    // SpinRefusal has just required this item and left it in its cache, so it is not null here.
    std::shared_ptr<ServerItem> price = is10x ? TryPriceX10() : TryPrice();
    // Fixed before sending: once the answer has raised the count of bought spins, CurrentGemsPrice
    // would give the price of the next spin.
    const double gemPrice = isForGems ? CurrentGemsPrice() : 0;
    EventRequests::Spin(EventId(), static_cast<int>(std::trunc(price->Amount())),
        [callback = std::move(callback), isForGems, gemPrice](const RequestResponse* response, bool droppedByAlert) {
            // Raised for a failed spin too, and before the callback, so progress listeners have
            // run by the time the caller hears the outcome.
            RaiseProgressRefreshed();
            if (!IsOk(response)) {
                if (!droppedByAlert)
                    AlertManager::Show("CONNECTION_PROBLEMS");
                if (callback)
                    callback(false, std::nullopt);
                return;
            }
            // The server took its price with the 200, whatever the data says.
            if (isForGems)
                SpendGems(gemPrice, "a spin");
            // An Ok answer without readable data is still a success, reported with an empty list
            // of indexes; nullopt is kept for failures.
            std::optional<SpinEventResult> result = response->GetData<SpinEventResult>();
            if (callback)
                callback(true, result ? std::move(result->ResultIndexes) : std::vector<int>());
        });
}

void SpinEvent::ReciveRandomizedItem(int index)
{
    const std::vector<std::shared_ptr<Item>>& rewards = Rewards();
    // An index outside the reward list claims nothing.
    if (index < 0 || index >= static_cast<int>(rewards.size()))
        return;
    Reward::ClaimItem(rewards[static_cast<std::size_t>(index)], 1, false);
}

void SpinEvent::GetVideoReward(bool isVideoWatched)
{
    // Leaves before input is blocked, because without a request no completion would unblock it.
    if (!isVideoWatched)
        return;
    InputBlocker::StartBlocking();
    // A copy of the id lets the completion do without this wheel, which may be gone when the
    // answer arrives.
    const int eventId = EventId();
    EventRequests::SpinVideo(eventId, [eventId](const RequestResponse* response, bool) {
        // Comes first and on either outcome, so a failed request does not leave input blocked.
        InputBlocker::StartUnblocking();
        if (!IsOk(response))
            LogicLog::Warning(" video reward of event Id : " + std::to_string(eventId) + " request failed");
        RaiseProgressRefreshed();
    });
}

// A card.

Card::Card(int eventId, std::shared_ptr<EventCardBackendConfig> config)
    : DataObject(std::move(config), true)
    , _eventId(eventId)
{ }

std::shared_ptr<Event> Card::Event() const
{
    // A card holds only the event's id and asks the registry each time, so it does not cling to an
    // event object that has since been replaced.
    return GameManager::Backend().NewEvents().GetEventById(_eventId, true);
}

std::shared_ptr<CardGame> Card::Cards() const
{
    std::shared_ptr<QuorlinLogic::Event> event = Event();
    return event ? event->CardGame() : nullptr;
}

const EventCardsBackendConfig* Card::Config() const
{
    std::shared_ptr<CardGame> cards = Cards();
    // The raw pointer belongs to the card game's data, and the shared pointer held here ends with
    // this call, so callers should use the result at once and not store it.
    return cards && cards->Data() ? cards->Data().get() : nullptr;
}

std::shared_ptr<EventCardsProgress> Card::Progress() const
{
    std::shared_ptr<EventProgress> progress = ProgressOf(_eventId);
    return progress ? progress->EventCardsProgress() : nullptr;
}

int Card::ReveleadCardsAmount() const
{
    std::shared_ptr<CardGame> cards = Cards();
    return cards ? cards->ReveleadCardsAmount() : 0;
}

const std::vector<int>* Card::Prices() const
{
    const EventCardsBackendConfig* config = Config();
    // Points into the configuration and shares its lifetime, so it is for immediate use like the
    // result of Config().
    return config ? &config->OpenCardPrices : nullptr;
}

int Card::CurrentPrice() const
{
    std::shared_ptr<CardGame> cards = Cards();
    return cards ? cards->CurrentPrice() : 0;
}

std::shared_ptr<ServerItem> Card::ActionItem() const
{
    std::shared_ptr<CardGame> cards = Cards();
    return cards ? cards->ActionItem() : nullptr;
}

bool Card::IsDiscovered() const
{
    std::shared_ptr<EventCardsProgress> progress = Progress();
    // Without a progress record a card counts as not discovered.
    return progress && progress->IsDiscovered(Id());
}

void Card::Choose(std::function<void(bool)> callback)
{
    // Holds the callback by reference and so serves only the early exits. Further down the
    // callback is moved into the request's completion, after which this helper must not be used.
    auto answer = [&callback](bool ok) {
        if (callback)
            callback(ok);
    };
    std::shared_ptr<QuorlinLogic::Event> event = Event();
    if (!event)
        return answer(false);
    // The checks run from the event down to the price, and the first that fails ends the call, so
    // nothing is sent and input is not blocked.
    if (!event->IsActive()) {
        AlertManager::ShowUntranslated(event->GetTimerText());
        return answer(false);
    }
    if (IsDiscovered()) {
        LogicLog::Warning("Card is already discovered");
        return answer(false);
    }
    std::shared_ptr<ServerItem> actionItem = ActionItem();
    if (!actionItem) {
        LogicLog::Error("Can't get action item for card game in event " + std::to_string(_eventId));
        return answer(false);
    }
    if (!actionItem->IsEnough(true))
        return answer(false);
    std::shared_ptr<CardGame> cards = Cards();
    // Decided before the request is sent, while the revealed count does not yet include this card;
    // the test adds one for it.
    if (cards && cards->IsThisLastCardToBeRevealed())
        cards->ShuffleAfterLastCardRecived = true;
    InputBlocker::StartBlocking();
    EventRequests::OpenCard(
        Id(), _eventId, [callback = std::move(callback)](const RequestResponse* response, bool droppedByAlert) {
            InputBlocker::StartUnblocking();
            // The same outcome goes to the callback and decides on the alert, which is left out
            // when droppedByAlert is set.
            const bool ok = IsOk(response);
            if (callback)
                callback(ok);
            if (!ok && !droppedByAlert)
                AlertManager::Show("ALERT_COULDNT_REVEAL_CARD");
        });
}

// The card board.

std::shared_ptr<EventProgress> CardGame::Progress() const
{
    return ProgressOf(EventId());
}

std::shared_ptr<EventCardsProgress> CardGame::CardsProgress() const
{
    std::shared_ptr<EventProgress> progress = Progress();
    return progress ? progress->EventCardsProgress() : nullptr;
}

bool CardGame::IsBoardPrepared() const
{
    // A missing progress record reads as an unprepared board, for which IsAbleToReset answers yes
    // and ResetBoard skips its price check.
    std::shared_ptr<EventCardsProgress> progress = CardsProgress();
    return progress && progress->IsBoardPrepared();
}

bool CardGame::AreAllCardsDiscovered() const
{
    std::shared_ptr<EventCardsProgress> progress = CardsProgress();
    return progress && progress->AreAllCardsDiscovered();
}

bool CardGame::IsAnythingRevelead() const
{
    std::shared_ptr<EventCardsProgress> progress = CardsProgress();
    return progress && progress->IsAnythingRevealed();
}

int CardGame::ReveleadCardsAmount() const
{
    std::shared_ptr<EventCardsProgress> progress = CardsProgress();
    return progress ? progress->GetRevealedCardsAmount() : 0;
}

int CardGame::GetDiscoveredCardsNumber() const
{
    std::shared_ptr<EventCardsProgress> progress = CardsProgress();
    // The count is the one ReveleadCardsAmount gives; the difference is that missing progress is
    // logged here.
    if (!progress) {
        LogicLog::Warning("Cards progress is null");
        return 0;
    }
    return progress->GetRevealedCardsAmount();
}

const std::vector<int>* CardGame::Prices() const
{
    return Data() ? &Data()->OpenCardPrices : nullptr;
}

int CardGame::CurrentPrice() const
{
    const std::vector<int>* prices = Prices();
    if (!prices || prices->empty()) {
        LogicLog::Error("Prices are null");
        return 0;
    }
    // The number of cards already revealed picks the price: with prices 1, 2, 4 the first reveal
    // costs 1, the second 2, and the third and later ones 4.
    return Clamped(*prices, ReveleadCardsAmount());
}

std::shared_ptr<ServerItem> CardGame::ActionItem() const
{
    if (!Data())
        return nullptr;
    // The item is offered only when the registry knows the event and that event has a card game;
    // configuration data alone is not enough.
    std::shared_ptr<Event> event = GameManager::Backend().NewEvents().GetEventById(EventId(), false);
    if (!event || !event->CardGame())
        return nullptr;
    // An empty price list leaves the reveal without a price: unavailable, never free.
    if (Data()->OpenCardPrices.empty()) {
        LogicLog::Error("Prices are null");
        return nullptr;
    }
    // The amount changes with the number of revealed cards, so this item is made anew on each call
    // and not cached as the spin prices are.
    return ServerItemOf(Data()->ActionItem.TemplateId, CurrentPrice());
}

bool CardGame::IsEnoughForCardReveal() const
{
    std::shared_ptr<ServerItem> item = ActionItem();
    return item && item->IsEnough(true);
}

double CardGame::GetResetPrice() const
{
    return Data() ? Data()->ResetBoardPrice.Amount : 0;
}

bool CardGame::IsEnoughItemsForReset() const
{
    if (!Data())
        return false;
    std::shared_ptr<ServerItem> price
        = ServerItemOf(Data()->ResetBoardPrice.TemplateId, Data()->ResetBoardPrice.Amount);
    // A price item that cannot be made, for instance while nobody is logged in, counts as not
    // affordable.
    return price && price->IsEnough(true);
}

bool CardGame::IsAbleToReset() const
{
    // An unprepared board may be set up without a price. A prepared one needs at least one
    // revealed card and the full reset price.
    if (!IsBoardPrepared())
        return true;
    return IsAnythingRevelead() && IsEnoughItemsForReset();
}

const std::shared_ptr<Item>& CardGame::VideoReward()
{
    // As with the spin wheel's video reward, a null result for missing data is remembered too.
    if (!_videoReward)
        _videoReward = Data() ? ItemOf(Data()->VideoReward) : nullptr;
    return *_videoReward;
}

int CardGame::VideoCooldown() const
{
    if (!Data())
        return 0;
    std::shared_ptr<EventCardsProgress> progress = CardsProgress();
    const double last = progress ? progress->LastVideoTs() : 0;
    return Timer::GetSecondsLeft(last + Data()->VideoCooldown, true);
}

std::shared_ptr<ServerItem> CardGame::Token() const
{
    return TokenOf(EventId(), Data() ? Data()->TokenId : 0);
}

std::shared_ptr<Card> CardGame::GetCardById(int cardId)
{
    // A card is made once per id, so places on the board with the same id share one object.
    if (auto found = _cards.find(cardId); found != _cards.end())
        return found->second;
    if (!Data())
        return nullptr;
    const EventCardBackendConfig* configured = nullptr;
    for (const EventCardBackendConfig& card : Data()->PossibleCards)
        if (card.Id == cardId)
            configured = &card; // the last one of the id
    // The miss is not stored, so an unknown id is searched for again at the next call.
    if (!configured)
        return nullptr;
    // The entry is copied, so the card does not depend on the lifetime of the PossibleCards
    // vector.
    auto card = std::make_shared<Card>(EventId(), std::make_shared<EventCardBackendConfig>(*configured));
    _cards.emplace(cardId, card);
    return card;
}

std::shared_ptr<Card> CardGame::GetCardByIndex(int index)
{
    std::shared_ptr<EventCardsProgress> progress = CardsProgress();
    if (!progress) {
        LogicLog::Error("Event Progress is null");
        return nullptr;
    }
    const std::vector<EventCardProgressModel>* board = progress->Board();
    // A missing board and an index outside it both give null without a log entry, unlike missing
    // progress.
    if (!board || index < 0 || index >= static_cast<int>(board->size()))
        return nullptr;
    // The board stores card ids by position, so the position is turned into an id first and the id
    // into the shared card.
    return GetCardById((*board)[static_cast<std::size_t>(index)].CardId);
}

std::optional<std::vector<std::shared_ptr<Card>>> CardGame::GetBoard()
{
    std::shared_ptr<EventCardsProgress> progress = CardsProgress();
    if (!progress || !progress->Board()) {
        LogicLog::Error("Board is null");
        return std::nullopt;
    }
    // A board that exists but is not prepared is refused as well, so a returned list always stands
    // for a prepared board.
    if (!progress->IsBoardPrepared()) {
        LogicLog::Error("Can't return board, it's not prepared.");
        return std::nullopt;
    }
    // One element is added per place, null where the configuration has no card of that id, so
    // positions in the result match those of GetCardByIndex.
    std::vector<std::shared_ptr<Card>> board;
    for (const EventCardProgressModel& entry : *progress->Board())
        board.push_back(GetCardById(entry.CardId));
    return board;
}

bool CardGame::IsThisLastCardToBeRevealed() const
{
    // The default counts only when there is no configuration manager; otherwise the remote number
    // replaces it.
    double amount = EventCardsProgress::DEFAULT_BOARD_CARDS;
    if (Harrowby::IConfigManager* remote = GameManager::ConfigManager())
        amount = remote->GetNumber(BOARD_CARDS_AMOUNT_KEY);
    // The one added is the card about to be opened: on a board of 9, 8 revealed cards give true
    // and 7 or 9 give false. A fractional amount is cut first, so 9.5 counts as 9.
    return static_cast<long long>(std::trunc(amount)) == ReveleadCardsAmount() + 1;
}

void CardGame::ResetBoard(std::function<void(bool)> callback)
{
    // Refers to the callback by reference, so it may be used only until the callback is moved into
    // the request below.
    auto answer = [&callback](bool ok) {
        if (callback)
            callback(ok);
    };
    if (!IsLoggedIn())
        return answer(false);
    const bool prepared = IsBoardPrepared();
    // A prepared board on which nothing is revealed is refused with its own alert, before the
    // price is looked at.
    if (prepared && Progress() && !IsAnythingRevelead()) {
        AlertManager::Show("ALERT_NOTHING_WAS_REVEALED_CARDBOARD");
        return answer(false);
    }
    // The price is only checked here; this method takes nothing from the inventory itself.
    if (prepared && !IsEnoughItemsForReset())
        return answer(false);
    // Every early exit lies above this line, so input is blocked only when a request follows whose
    // completion unblocks it.
    InputBlocker::Block();
    EventRequests::ResetBoard(
        EventId(), [callback = std::move(callback)](const RequestResponse* response, bool droppedByAlert) {
            InputBlocker::Unblock();
            const bool ok = IsOk(response);
            if (!ok && !droppedByAlert)
                AlertManager::Show("ALERT_COULDNT_REFRESH_CARD");
            if (callback)
                callback(ok);
        });
}

void CardGame::SendGetRewardVideoRequest(bool isVideoWatchedSuccesfully)
{
    if (!isVideoWatchedSuccesfully)
        return;
    InputBlocker::Block();
    // A failure is only logged, with no alert, and the progress listeners are told on either
    // outcome.
    EventRequests::CardsVideo(EventId(), [](const RequestResponse* response, bool) {
        InputBlocker::Unblock();
        if (!IsOk(response))
            LogicLog::Warning("Card Event video respose failed");
        RaiseProgressRefreshed();
    });
}

// The mini game.

std::shared_ptr<EventMinigameProgress> EventMinigame::Progress() const
{
    std::shared_ptr<EventProgress> progress = ProgressOf(EventId());
    return progress ? progress->MinigameProgress() : nullptr;
}

std::shared_ptr<ServerItem> EventMinigame::Price()
{
    // Without data nothing is cached, so the price can still be made once data is present.
    return Data() ? CachedPrice(_price, Data()->TryPrice.TemplateId, Data()->TryPrice.Amount) : nullptr;
}

std::shared_ptr<ServerItem> EventMinigame::Token() const
{
    return TokenOf(EventId(), Data() ? Data()->TokenId : 0);
}

int EventMinigame::CurrentGemsPrice() const
{
    if (!Data() || Data()->GemsPrices.empty()) {
        LogicLog::Error("The mini game of event " + std::to_string(EventId()) + " has no gem prices");
        return 0;
    }
    std::shared_ptr<EventMinigameProgress> progress = Progress();
    const int retries = progress ? progress->GemsRetryCount() : 0;
    // The retry count picks the price, held at the last one, and a fraction is cut: with prices 5
    // and 12.9 the first retry costs 5 and later ones 12.
    return static_cast<int>(std::trunc(Clamped(Data()->GemsPrices, retries)));
}

bool EventMinigame::IsAbleToPlay()
{
    std::shared_ptr<ServerItem> price = Price();
    return price && price->IsEnough(true);
}

void EventMinigame::RegisterGameFinished(int score, bool video, std::function<void(bool)> callback)
{
    // The login is checked before input is blocked, so this exit has nothing to undo.
    if (!IsLoggedIn()) {
        if (callback)
            callback(false);
        return;
    }
    InputBlocker::StartBlocking();
    EventRequests::FinishMiniGame(EventId(), video, score,
        [callback = std::move(callback)](const RequestResponse* response, bool droppedByAlert) {
            InputBlocker::StartUnblocking();
            // The callback hears whether the server accepted the score; a missing response is
            // reported as false.
            const bool ok = IsOk(response);
            if (!ok && !droppedByAlert)
                AlertManager::Show("ALERT_COULDNT_REPORT_SCORE");
            if (callback)
                callback(ok);
        });
}

void EventMinigame::TryForGems(std::function<void(bool)> callback)
{
    // Has to stop here: for a missing list CurrentGemsPrice answers 0, which would pass the checks
    // below as a free retry.
    if (!Data() || Data()->GemsPrices.empty()) {
        CurrentGemsPrice(); // logs the missing prices
        if (callback)
            callback(false);
        return;
    }
    // Read once and carried through the confirmation, so the amount shown in the popup is the
    // amount Retry spends.
    const int price = CurrentGemsPrice();
    if (!GameManager::Pocket().Premium().IsEnoughWithAlert(price)) {
        if (callback)
            callback(false);
        return;
    }
    // A price below the threshold is retried at once; a price equal to it already asks for
    // confirmation.
    if (price < CONFIRM_RETRY_FROM_GEMS) {
        Retry(price, std::move(callback));
        return;
    }
    // The popup's handler keeps the id and not this object, because the answer may come much
    // later.
    const int eventId = EventId();
    ConfirmPopup::SetupConfig(
        [eventId, price, callback = std::move(callback)](bool yes) {
            if (!yes)
                return;
            // The game object may have been made anew meanwhile (a reload): ask the registry again.
            std::shared_ptr<Event> event = GameManager::Backend().NewEvents().GetEventById(eventId, true);
            std::shared_ptr<EventMinigame> game = event ? event->MiniGame() : nullptr;
            if (game)
                game->Retry(price, callback);
            else if (callback)
                callback(false);
        },
        "CONFIRM_EVENT_GAME_RETRY", {std::to_string(price)});
}

void EventMinigame::Retry(double price, std::function<void(bool)> callback)
{
    // Checked here because Retry is reached both directly and from the popup, and the player may
    // have been logged out while it was open.
    if (!IsLoggedIn()) {
        if (callback)
            callback(false);
        return;
    }
    InputBlocker::StartBlocking();
    EventRequests::MinigameRetry(
        EventId(), [price, callback = std::move(callback)](const RequestResponse* response, bool droppedByAlert) {
            InputBlocker::StartUnblocking();
            if (IsOk(response)) {
                // The wallet is charged only after the server's success, so a failed retry takes
                // no gems here, and before the callback, so the caller sees the new balance.
                SpendGems(price, "a mini-game retry");
                if (callback)
                    callback(true);
                return;
            }
            if (!droppedByAlert)
                AlertManager::Show("EVENT_PROBLEM_OCCURED_SCREEN");
            if (callback)
                callback(false);
        });
}

} // namespace QuorlinLogic
