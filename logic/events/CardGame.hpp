#pragma once
// The card board of a cards event, over the event's card settings: the server deals the board
// (the event's card progress) and reveals the cards; each reveal costs the action item, priced by
// the cards already revealed. Price items are built against the logged-in user's server inventory
// (none while nobody is logged in). Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "logic/events/EventKindObject.hpp"

namespace QuorlinLogic {

class CardGame;
class Event;
class EventCardsProgress;
class EventProgress;
class Item;
class ServerItem;

// One card that can lie on a board, over its configuration.
class Card : public Harrowby::Networking::DataObject<EventCardBackendConfig> {
public:
    Card(int eventId, std::shared_ptr<EventCardBackendConfig> config);

    int Id() const { return Data() ? Data()->Id : 0; }
    // What the card gives.
    const ItemAmountModel* Item() const { return Data() ? &Data()->Item : nullptr; }
    // The registered event of the card (logged when missing), its card game and configuration.
    std::shared_ptr<QuorlinLogic::Event> Event() const;
    std::shared_ptr<CardGame> Cards() const;
    const EventCardsBackendConfig* Config() const;
    std::shared_ptr<EventCardsProgress> Progress() const;
    int ReveleadCardsAmount() const;
    const std::vector<int>* Prices() const;
    int CurrentPrice() const;
    std::shared_ptr<ServerItem> ActionItem() const;
    // False without progress; else EventCardsProgress::IsDiscovered of the id.
    bool IsDiscovered() const;
    // Reveals the card: an inactive event shows its timer text and answers false; a discovered
    // card, a missing action item or too few of it answer false unsent. The counted blocker is on
    // until the answer; the callback gets whether the status was 200.
    void Choose(std::function<void(bool)> callback);

private:
    int _eventId;
};

class CardGame : public EventKindObject<EventCardsBackendConfig> {
public:
    using EventKindObject::EventKindObject;

    std::shared_ptr<EventProgress> Progress() const;
    // The event's card progress (over no record when the server sent none); none without progress.
    std::shared_ptr<EventCardsProgress> CardsProgress() const;
    bool IsBoardPrepared() const;
    bool AreAllCardsDiscovered() const;
    bool IsAnythingRevelead() const;
    int ReveleadCardsAmount() const;
    // The same count; 0 with the warning "Cards progress is null" without progress.
    int GetDiscoveredCardsNumber() const;
    // OpenCardPrices; none without configuration.
    const std::vector<int>* Prices() const;
    // OpenCardPrices at the revealed cards, held to the list; 0 with an error line without prices.
    int CurrentPrice() const;
    // The action item at CurrentPrice; none without configuration, prices or a logged-in user, or
    // when the event or its card game is not registered.
    std::shared_ptr<ServerItem> ActionItem() const;
    bool IsEnoughForCardReveal() const;
    double GetResetPrice() const;
    bool IsEnoughItemsForReset() const;
    // A board that is not prepared is reset for free; a prepared one needs a revealed card and the
    // reset price.
    bool IsAbleToReset() const;
    const std::shared_ptr<QuorlinLogic::Item>& VideoReward();
    // Seconds left on the server clock until the video reward can be taken again.
    int VideoCooldown() const;
    int GetVideoCooldown() const { return VideoCooldown(); }
    std::shared_ptr<ServerItem> Token() const;

    // The card of the configured id, made on first use; none when the id is not configured.
    std::shared_ptr<Card> GetCardById(int cardId);
    // The card at a board position; none off the board or without progress.
    std::shared_ptr<Card> GetCardByIndex(int index);
    // The cards of a prepared board in board order; none otherwise.
    std::optional<std::vector<std::shared_ptr<Card>>> GetBoard();
    // The remote board size equals the discovered cards plus 1.
    bool IsThisLastCardToBeRevealed() const;

    // Asks the server for a new board (plain blocker until the answer).
    void ResetBoard(std::function<void(bool)> callback);
    // Asks the server for the video reward after a watched video (plain blocker until the answer).
    void SendGetRewardVideoRequest(bool isVideoWatchedSuccesfully);

    // Set when the reveal that completes the board is sent; the card screen clears it after the
    // shuffle of the new board.
    bool ShuffleAfterLastCardRecived = false;

private:
    std::map<int, std::shared_ptr<Card>> _cards;
    std::optional<std::shared_ptr<QuorlinLogic::Item>> _videoReward;
};

} // namespace QuorlinLogic
