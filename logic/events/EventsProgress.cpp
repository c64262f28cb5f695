/*
 * Gives read access to the player's progress in the events, with defaults where a record is
 * missing. EventsProgress wraps the server's records as a list of EventProgress on first use, and
 * each of those makes its spin, cards, shop, craft and minigame wrappers on demand. A refresh of
 * EventsProgress drops the whole list and then tells the listeners, so wrappers and references
 * obtained earlier must be fetched again. Lookups by event id go through GetById, which answers an
 * empty pointer for an unknown event.
 */
#include "logic/events/EventsProgress.hpp"

#include <algorithm>
#include <string>

#include "engine/core/IConfigManager.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"

namespace QuorlinLogic {
namespace {

constexpr const char* BOARD_CARDS_AMOUNT_KEY = "event_cardboard_cards_amount";

// GetById returns references, so its empty answer must be an object that outlives the call.
const std::shared_ptr<EventProgress> NO_PROGRESS;

// The model counts on the first call only; afterwards the cached wrapper is returned whatever is
// passed. A null model still gives a wrapper, whose accessors then answer their defaults, so
// callers get a non-null pointer.
template <class Wrapper, class Model>
const std::shared_ptr<Wrapper>& MadeOnce(std::shared_ptr<Wrapper>& cache, const std::shared_ptr<Model>& model)
{
    if (!cache)
        cache = std::make_shared<Wrapper>(model);
    return cache;
}

} // namespace

EventSpinProgress::EventSpinProgress(std::shared_ptr<EventSpinProgressModel> model)
    : DataObject(std::move(model), true)
{ }

int EventSpinProgress::GemsBuyCount() const
{
    return Data() ? Data()->GemsBuyCount : 0;
}

double EventSpinProgress::LastVideoTs() const
{
    return Data() ? Data()->LastVideoTs : 0;
}

void EventSpinProgress::OnDataRefreshed()
{
    // The listeners are told before the base class does its part, the reverse of the order in
    // EventsProgress::OnDataRefreshed.
    GameManager::EventManager().OnEventsProgressesRefreshed.Invoke();
    DataObject::OnDataRefreshed();
}

EventCardsProgress::EventCardsProgress(std::shared_ptr<EventCardsProgressModel> model)
    : DataObject(std::move(model), true)
{ }

const std::vector<EventCardProgressModel>* EventCardsProgress::Board() const
{
    return Data() ? &Data()->Board : nullptr;
}

int EventCardsProgress::GemsBuyCount() const
{
    return Data() ? Data()->GemsBuyCount : 0;
}

double EventCardsProgress::LastVideoTs() const
{
    return Data() ? Data()->LastVideoTs : 0;
}

int EventCardsProgress::BoardCardsAmount()
{
    // The default applies when there is no config manager; otherwise the configured number is used
    // as it comes.
    if (Harrowby::IConfigManager* remote = GameManager::ConfigManager())
        return static_cast<int>(remote->GetLongValue(BOARD_CARDS_AMOUNT_KEY));
    return DEFAULT_BOARD_CARDS;
}

bool EventCardsProgress::IsBoardPrepared() const
{
    // The size must match exactly: with 12 cards configured, a board of 11 or of 13 is not
    // prepared.
    return Data() && static_cast<long long>(Data()->Board.size()) == BoardCardsAmount();
}

bool EventCardsProgress::IsAnythingRevealed() const
{
    if (!Data())
        return false;
    return std::any_of(Data()->Board.begin(), Data()->Board.end(), [](const auto& card) { return card.IsDiscovered; });
}

bool EventCardsProgress::AreAllCardsDiscovered() const
{
    // Without a record the board counts as fully discovered, although IsAnythingRevealed answers
    // false. An empty board gives the same pair of answers, since all_of over nothing is true.
    if (!Data())
        return true;
    return std::all_of(Data()->Board.begin(), Data()->Board.end(), [](const auto& card) { return card.IsDiscovered; });
}

int EventCardsProgress::GetRevealedCardsAmount() const
{
    // Cards open on a board of the wrong size are not counted.
    if (!IsBoardPrepared())
        return 0;
    return static_cast<int>(
        std::count_if(Data()->Board.begin(), Data()->Board.end(), [](const auto& card) { return card.IsDiscovered; }));
}

bool EventCardsProgress::IsDiscovered(int cardId) const
{
    if (Data())
        for (const EventCardProgressModel& card : Data()->Board)
            if (card.CardId == cardId)
                return card.IsDiscovered;
    // Reached for an unknown id and also without a record. Answering true makes such a card count
    // as already open.
    LogicLog::Error("Didn't find card with id: " + std::to_string(cardId));
    return true;
}

EventShopProgress::EventShopProgress(std::shared_ptr<EventShopProgressModel> model)
    : DataObject(std::move(model), true)
{ }

int EventShopProgress::GetBuyCount(int offerId) const
{
    if (!Data())
        return 0;
    auto found = Data()->ShopSlotToBuyCount.find(offerId);
    // An offer missing from the map has not been bought, so it counts 0.
    return found == Data()->ShopSlotToBuyCount.end() ? 0 : found->second;
}

EventCraftProgress::EventCraftProgress(std::shared_ptr<EventCraftProgressModel> model)
    : DataObject(std::move(model), true)
{ }

int EventCraftProgress::GetCraftedAmount(int craftId) const
{
    if (!Data())
        return 0;
    auto found = Data()->CraftAmounts.find(craftId);
    return found == Data()->CraftAmounts.end() ? 0 : found->second;
}

EventMinigameProgress::EventMinigameProgress(std::shared_ptr<EventMinigameProgressModel> model)
    : DataObject(std::move(model), true)
{ }

int EventMinigameProgress::GemsRetryCount() const
{
    return Data() ? Data()->GemsRetryCount : 0;
}

EventProgress::EventProgress(std::shared_ptr<EventProgressModel> model)
    : DataObject(std::move(model), true)
{ }

int EventProgress::EventId() const
{
    return Data() ? Data()->EventId : 0;
}

const std::shared_ptr<EventQuestRequirementModel>& EventProgress::QuestsProgress() const
{
    static const std::shared_ptr<EventQuestRequirementModel> none;
    return Data() ? Data()->QuestsProgress : none;
}

std::vector<int>& EventProgress::ClaimedQuests()
{
    // Without a record the changes go to a list owned by this object, which IsQuestClaimed then
    // reads as well.
    if (!Data())
        return _ownClaimedQuests;
    // A missing list is created inside the record, so what the caller adds through the reference
    // is kept there.
    if (!Data()->ClaimedQuests)
        Data()->ClaimedQuests = std::make_shared<std::vector<int>>();
    return *Data()->ClaimedQuests;
}

bool EventProgress::IsQuestClaimed(int questId) const
{
    // Being const, this leaves a missing list missing and takes it as nothing claimed, where
    // ClaimedQuests would create one.
    const std::vector<int>* claimed = Data() ? Data()->ClaimedQuests.get() : &_ownClaimedQuests;
    return claimed && std::find(claimed->begin(), claimed->end(), questId) != claimed->end();
}

const std::shared_ptr<QuorlinLogic::EventSpinProgress>& EventProgress::EventSpinProgress()
{
    return MadeOnce(_eventSpinProgress, Data() ? Data()->EventSpinProgress : nullptr);
}

const std::shared_ptr<QuorlinLogic::EventCardsProgress>& EventProgress::EventCardsProgress()
{
    return MadeOnce(_cardsProgress, Data() ? Data()->CardsProgressModel : nullptr);
}

const std::shared_ptr<EventMinigameProgress>& EventProgress::MinigameProgress()
{
    return MadeOnce(_minigameProgress, Data() ? Data()->MiniGameProgress : nullptr);
}

const std::shared_ptr<EventShopProgress>& EventProgress::ShopProgress()
{
    return MadeOnce(_shopProgress, Data() ? Data()->EventShopProgress : nullptr);
}

const std::shared_ptr<EventCraftProgress>& EventProgress::CraftProgress()
{
    return MadeOnce(_craftProgress, Data() ? Data()->CraftProgress : nullptr);
}

EventsProgress::EventsProgress()
    : DataObject(nullptr, true)
{ }

const std::vector<std::shared_ptr<EventProgress>>& EventsProgress::Progresses()
{
    // An empty list is cached too, until OnDataRefreshed resets it.
    if (!_progresses) {
        _progresses.emplace();
        if (Data()) {
            _progresses->reserve(Data()->Progress.size());
            // The map's key is not used: GetById compares the EventId inside the record.
            for (const auto& [key, record] : Data()->Progress)
                _progresses->push_back(std::make_shared<EventProgress>(record));
        }
    }
    return *_progresses;
}

const std::shared_ptr<EventProgress>& EventsProgress::GetById(int eventId)
{
    if (!Data())
        return NO_PROGRESS;
    // The first match wins, and wrappers without a record are skipped. The returned reference lies
    // inside the cached list, so it must not be held across a refresh.
    for (const std::shared_ptr<EventProgress>& progress : Progresses())
        if (progress->Data() && progress->Data()->EventId == eventId)
            return progress;
    return NO_PROGRESS;
}

void EventsProgress::OnDataRefreshed()
{
    DataObject::OnDataRefreshed();
    // The old wrappers must go before the listeners run; otherwise a listener calling GetById
    // would get progress from before the refresh.
    _progresses.reset();
    GameManager::EventManager().OnEventsProgressesRefreshed.Invoke();
}

} // namespace QuorlinLogic
