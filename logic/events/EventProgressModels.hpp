#pragma once
// The player's progress in the timed events, as the server writes it: the whole record comes
// under the response envelope's key "eventsProgress" and replaces the previous one. Keys are the
// field names; maps are objects keyed by the decimal text of the 32-bit key; any field may be
// absent or null (a record then reads as none, a map or list as empty). The client only reads
// these records; every event feature (quests, shop, crafts, spin, cards, mini game) reads its
// counters from here.
#include <map>
#include <memory>
#include <vector>

#include "platform/json/JsonMapping.hpp"
#include "platform/json/OrderedMap.hpp"

namespace QuorlinLogic {

// The ten counters of an event quest. As progress (EventProgressModel::QuestsProgress) they count
// what the player did while the event ran; as a quest's targets (EventQuestModel::Requirement)
// each is the target of one counter, and a counter takes part only when its target is above 0.
struct EventQuestRequirementModel {
    double XpToGainWithinEvent = 0; // experience gained
    int CollectedExpPots = 0; // experience potions collected
    int CollectedStaminaPots = 0; // stamina potions collected
    int UsedStamina = 0;
    int EnhanceTries = 0; // soul enhancement tries
    int DonateGuild = 0; // guild donations
    int CraftedEnhanceStones = 0;
    int ClaimedDailyTasks = 0;
    int CollectedPartyPoints = 0; // guild party points
    int ClaimedPartyMilestones = 0; // guild party milestones

    HARROWBY_JSON_FIELDS(XpToGainWithinEvent, CollectedExpPots, CollectedStaminaPots, UsedStamina, EnhanceTries,
        DonateGuild, CraftedEnhanceStones, ClaimedDailyTasks, CollectedPartyPoints, ClaimedPartyMilestones);
};

struct EventSpinProgressModel {
    int GemsBuyCount = 0; // spins bought with gems so far
    double LastVideoTs = 0; // server time of the last video reward

    HARROWBY_JSON_FIELDS(GemsBuyCount, LastVideoTs);
};

struct EventCardProgressModel {
    int CardId = 0;
    bool IsDiscovered = false;

    HARROWBY_JSON_FIELDS(CardId, IsDiscovered);
};

struct EventCardsProgressModel {
    int GemsBuyCount = 0;
    double LastVideoTs = 0;
    std::vector<EventCardProgressModel> Board; // the cards of the current board, in board order

    HARROWBY_JSON_FIELDS(GemsBuyCount, LastVideoTs, Board);
};

struct EventShopProgressModel {
    std::map<int, int> ShopSlotToBuyCount; // shop offer id to purchases made

    HARROWBY_JSON_FIELDS(ShopSlotToBuyCount);
};

struct EventCraftProgressModel {
    std::map<int, int> CraftAmounts; // event craft id to crafts made

    HARROWBY_JSON_FIELDS(CraftAmounts);
};

struct EventMinigameProgressModel {
    int GemsRetryCount = 0; // retries bought with gems

    HARROWBY_JSON_FIELDS(GemsRetryCount);
};

// One event's progress. Lookups use EventId, never the key of the map that holds the record.
struct EventProgressModel {
    int EventId = 0;
    std::shared_ptr<EventSpinProgressModel> EventSpinProgress;
    std::shared_ptr<EventCardsProgressModel> CardsProgressModel;
    std::shared_ptr<EventShopProgressModel> EventShopProgress;
    std::shared_ptr<EventCraftProgressModel> CraftProgress;
    std::shared_ptr<EventMinigameProgressModel> MiniGameProgress;
    std::shared_ptr<EventQuestRequirementModel> QuestsProgress; // the player's counters within the event
    std::shared_ptr<std::vector<int>> ClaimedQuests; // ids of the event quests already claimed

    HARROWBY_JSON_FIELDS(EventId, EventSpinProgress, CardsProgressModel, EventShopProgress, CraftProgress,
        MiniGameProgress, QuestsProgress, ClaimedQuests);
};

struct EventsProgressModel {
    // Event id to its progress, in the text's order (the order EventsProgress lists them).
    Platform::Json::OrderedMap<int, std::shared_ptr<EventProgressModel>> Progress;

    HARROWBY_JSON_FIELDS(Progress);
};

} // namespace QuorlinLogic
