#pragma once
// Read-only wrappers of the server's event progress records (EventProgressModels.hpp). A
// response envelope that carries the progress replaces the whole record: the list of
// EventProgress, and with it every per-kind wrapper, is made again on next use, and
// OnEventsProgressesRefreshed is raised. A wrapper taken before a refresh keeps the record it was
// made over, so it goes on showing the old values. Nothing here is saved on the device.
//
// Reading convention of every per-kind query: a missing record, map or key counts as 0.
#include <memory>
#include <optional>
#include <vector>

#include "engine/data/DataObject.hpp"
#include "logic/events/EventProgressModels.hpp"

namespace QuorlinLogic {

class EventSpinProgress : public Harrowby::Networking::DataObject<EventSpinProgressModel> {
public:
    // The record may be absent (no warning).
    explicit EventSpinProgress(std::shared_ptr<EventSpinProgressModel> model);

    int GemsBuyCount() const;
    double LastVideoTs() const;

protected:
    // Raises OnEventsProgressesRefreshed, then runs the base hook.
    void OnDataRefreshed() override;
};

// The card board's progress: the board the server dealt and which of its cards are revealed.
class EventCardsProgress : public Harrowby::Networking::DataObject<EventCardsProgressModel> {
public:
    // The board's size when the remote configuration says nothing ("event_cardboard_cards_amount").
    static constexpr int DEFAULT_BOARD_CARDS = 9;

    explicit EventCardsProgress(std::shared_ptr<EventCardsProgressModel> model);

    // The record's board; none without a record.
    const std::vector<EventCardProgressModel>* Board() const;
    int GemsBuyCount() const;
    double LastVideoTs() const;
    // A record and its board exist and the board holds exactly the remote number of cards.
    bool IsBoardPrepared() const;
    // Any board card is discovered; false without a record.
    bool IsAnythingRevealed() const;
    // Every board card is discovered (true for an empty board).
    bool AreAllCardsDiscovered() const;
    // 0 when the board is not prepared; else the number of discovered cards.
    int GetRevealedCardsAmount() const;
    // The first board card of that id is discovered. An id not on the board logs "Didn't find card
    // with id: {0}" and answers true, so that the card cannot be chosen.
    bool IsDiscovered(int cardId) const;

    // The remote number of cards on a board.
    static int BoardCardsAmount();
};

// The event shop's purchase counts.
class EventShopProgress : public Harrowby::Networking::DataObject<EventShopProgressModel> {
public:
    explicit EventShopProgress(std::shared_ptr<EventShopProgressModel> model);

    // Purchases of the offer (ShopSlotToBuyCount).
    int GetBuyCount(int offerId) const;
};

// The event crafts' counts. It also stands without a record.
class EventCraftProgress : public Harrowby::Networking::DataObject<EventCraftProgressModel> {
public:
    explicit EventCraftProgress(std::shared_ptr<EventCraftProgressModel> model);

    // Crafts made of the event craft (CraftAmounts).
    int GetCraftedAmount(int craftId) const;
};

class EventMinigameProgress : public Harrowby::Networking::DataObject<EventMinigameProgressModel> {
public:
    explicit EventMinigameProgress(std::shared_ptr<EventMinigameProgressModel> model);

    int GemsRetryCount() const;
};

class EventProgress : public Harrowby::Networking::DataObject<EventProgressModel> {
public:
    explicit EventProgress(std::shared_ptr<EventProgressModel> model);

    // The record's EventId; 0 without a record.
    int EventId() const;
    // The player's counters within the event; none without a record or counters.
    const std::shared_ptr<EventQuestRequirementModel>& QuestsProgress() const;
    // The ids of the claimed quests. When the record has no list, an empty one is made and stored
    // into the record, so later reads (and other wrappers of the same record) see the same list.
    std::vector<int>& ClaimedQuests();
    // Whether ClaimedQuests holds the quest id (the list is not created for the question).
    bool IsQuestClaimed(int questId) const;

    // The per-kind wrappers, each made on first use over its sub-record (which may be absent) and
    // kept for the life of this object.
    const std::shared_ptr<QuorlinLogic::EventSpinProgress>& EventSpinProgress();
    const std::shared_ptr<QuorlinLogic::EventCardsProgress>& EventCardsProgress();
    const std::shared_ptr<EventMinigameProgress>& MinigameProgress();
    const std::shared_ptr<EventShopProgress>& ShopProgress();
    const std::shared_ptr<EventCraftProgress>& CraftProgress();

private:
    std::shared_ptr<QuorlinLogic::EventCardsProgress> _cardsProgress;
    std::shared_ptr<QuorlinLogic::EventSpinProgress> _eventSpinProgress;
    std::shared_ptr<EventCraftProgress> _craftProgress;
    std::shared_ptr<EventMinigameProgress> _minigameProgress;
    std::shared_ptr<EventShopProgress> _shopProgress;
    // The claimed list of a wrapper without a record.
    std::vector<int> _ownClaimedQuests;
};

class EventsProgress : public Harrowby::Networking::DataObject<EventsProgressModel> {
public:
    // Starts with no record, without a warning.
    EventsProgress();

    // One EventProgress per value of the record's Progress map, in the map's order; made on first
    // use after a refresh (empty without a record or map).
    const std::vector<std::shared_ptr<EventProgress>>& Progresses();
    // None without a record; else the first progress whose record's EventId is `eventId`, or none.
    // The reference lasts until the next refresh; copy it to keep the progress.
    const std::shared_ptr<EventProgress>& GetById(int eventId);

protected:
    // Drops the list, then raises OnEventsProgressesRefreshed.
    void OnDataRefreshed() override;

private:
    std::optional<std::vector<std::shared_ptr<EventProgress>>> _progresses;
};

} // namespace QuorlinLogic
