#pragma once
// The settings of each kind of timed event, as the event's backend configuration carries them.
// The kinds' objects (spin wheel, card board, crafts, mini game, shop) read them; the experience
// booster's modifier is read by the registry.
#include <memory>
#include <vector>

#include "logic/items/ItemAmountModel.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

// The kinds of event. BoardGame and Unknown have no kind object.
enum class EventModelType : int {
    Unknown = 0,
    SpinEvent = 1,
    CardsEvent = 2,
    CraftEvent = 3,
    MiniGame = 4,
    Shop = 5,
    BoardGame = 6,
    ExperienceBooster = 7,
};
HARROWBY_JSON_ENUM(
    EventModelType, Unknown, SpinEvent, CardsEvent, CraftEvent, MiniGame, Shop, BoardGame, ExperienceBooster);

struct SpinEventBackendConfig {
    ItemAmountModel Token; // the event's token (its template id is used)
    ItemAmountModel Price; // one spin
    std::vector<ItemAmountModel> Items; // the wheel's rewards in wheel order
    int SecondsBeforeVideo = 0; // cooldown of the video reward
    std::vector<double> GemPrices; // the premium price of the n-th spin bought with gems
    ItemAmountModel VideoReward;

    HARROWBY_JSON_FIELDS(Token, Price, Items, SecondsBeforeVideo, GemPrices, VideoReward);
};

// The data of a successful spin: one index into SpinEventBackendConfig::Items per spin.
struct SpinEventResult {
    std::vector<int> ResultIndexes;

    HARROWBY_JSON_FIELDS(ResultIndexes);
};

struct EventCardBackendConfig {
    int Id = 0; // the card's id on boards
    ItemAmountModel Item; // what the card gives

    HARROWBY_JSON_FIELDS(Id, Item);
};

struct EventCardsBackendConfig {
    std::vector<EventCardBackendConfig> PossibleCards;
    std::vector<int> GemsPrices; // carried, not read
    ItemAmountModel ActionItem; // spent to reveal a card (the amount comes from OpenCardPrices)
    ItemAmountModel VideoReward;
    ItemAmountModel ResetBoardPrice;
    std::vector<int> OpenCardPrices; // by the number of cards already revealed
    int VideoCooldown = 0; // seconds
    int TokenId = 0;

    HARROWBY_JSON_FIELDS(
        PossibleCards, GemsPrices, ActionItem, VideoReward, ResetBoardPrice, OpenCardPrices, VideoCooldown, TokenId);
};

struct EventShopOfferModel {
    int Id = 0; // unique within the event; key of the purchase counts
    ItemAmountModel Item; // what one purchase gives
    ItemAmountModel Price; // what one purchase costs
    int Limit = 0; // purchases allowed during the event (0 allows none)

    HARROWBY_JSON_FIELDS(Id, Item, Price, Limit);
};

struct EventShopBackendConfig {
    std::vector<EventShopOfferModel> Offers; // in display order
    int TokenId = 0; // the event token, a server item

    HARROWBY_JSON_FIELDS(Offers, TokenId);
};

struct EventCraftModel {
    int Id = 0; // unique within the event; key of the craft counts
    std::vector<ItemAmountModel> Rewards; // the first is the main result
    std::vector<ItemAmountModel> Ingredients;
    int Limit = 0; // crafts allowed during the event; 0 for no limit
    bool ToGuildInventory = false; // a guild craft: the result goes to the guild
    bool IsLeaderOnlyCraft = false;

    HARROWBY_JSON_FIELDS(Id, Rewards, Ingredients, Limit, ToGuildInventory, IsLeaderOnlyCraft);
};

struct EventCraftsConfig {
    std::vector<EventCraftModel> Crafts; // in display order
    int TokenId = 0;

    HARROWBY_JSON_FIELDS(Crafts, TokenId);
};

struct EventMinigameConfig {
    int PointsLimit = 0; // the score limit of the game
    std::vector<double> GemsPrices; // the premium price of the n-th retry
    ItemAmountModel TryPrice; // one play, in server items
    int TokenId = 0;

    HARROWBY_JSON_FIELDS(PointsLimit, GemsPrices, TryPrice, TokenId);
};

struct EventExperienceBoosterBackendConfig {
    double Modifier = 0; // 1.0 adds 100 % experience to a big bang

    HARROWBY_JSON_FIELDS(Modifier);
};

// The server may place an item of the event in the hell mine; carried, not acted on by the client.
struct EventMineConfig {
    ItemAmountModel Item;
    int Chance = 0;

    HARROWBY_JSON_FIELDS(Item, Chance);
};

struct EventWorldCollectableConfig {
    ItemAmountModel CollectableItem; // what a tap on the collectable gives
    int WorldCollectableSpawnTimeDuration = 0; // seconds between two placements in the world

    HARROWBY_JSON_FIELDS(CollectableItem, WorldCollectableSpawnTimeDuration);
};

// What the daily milestones grant while the event runs; carried, the server grants it.
struct EventDailyQuestCollectableConfig {
    std::vector<ItemAmountModel> DailyTaskMilestones;

    HARROWBY_JSON_FIELDS(DailyTaskMilestones);
};

} // namespace QuorlinLogic
