#pragma once
// The crafts of a craft event: ingredients in, rewards out, each with a craft limit; guild crafts
// feed the player's guild and leader crafts only the guild leader may make. The server makes every
// craft: a craft checks what it can (limit, leader, ingredients), sends it, and lets the answer's
// envelope refresh the server inventory and the craft counts (the events progress). Event crafts
// implement the crafts screens' ICraft; they have no cooldown and no multiple crafts.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "logic/events/EventKindObject.hpp"
#include "logic/items/AbstractCraft.hpp"
#include "logic/items/ICraft.hpp"

namespace QuorlinLogic {

class EventCraftProgress;
class ServerItem;

class EventCraft : public AbstractCraft<EventCraftModel>, public ICraft {
public:
    EventCraft(int eventId, std::shared_ptr<EventCraftModel> model, bool dontWarnAboutMissingData = false);

    const std::map<int, double>& GetSlots() const override;

    std::int32_t Id() const override;
    bool IsLeaderCraft() const override;
    bool IsToGuildInventory() const override { return false; }
    float CooldownProgress() const override { return 0; }
    std::int32_t SecondsOfCooldownLeft() const override { return 0; }
    bool HaveCooldown() const override { return false; }
    // Not once a non-zero limit is reached; not a leader craft for a player who leads no guild;
    // else whether every ingredient is owned.
    bool IsAbleToBeCrafted() const override;
    // A craft of it waiting for its answer: silent. Not craftable: "ALERT_CRAFT_LIMIT_REACHED" with
    // the limit (whichever check failed).
    Refused CraftRefusal() const override;
    std::int32_t GetResetCooldownPrice() const override { return 0; }
    float Progress() const override { return AbstractCraft::Progress(); }
    // The ingredients (and rewards), each amount cut toward zero to a whole number (a later entry
    // of the same id replaces an earlier one); made once.
    std::shared_ptr<Reward> GetRequiredItems() override;
    std::shared_ptr<Reward> GetReward() override;
    // The first id of the reward map; 0 when it is empty.
    std::int32_t GetMainRewardItemId() const override;
    bool IsUsingTrophies() const override { return AbstractCraft::IsUsingTrophies(); }
    std::int32_t GetLimit() const override;
    // Crafts made during the event, from the events progress (0 without).
    std::int32_t GetCraftCount() const override;
    std::int32_t GetEventId() const override { return _eventId; }
    bool ResetCooldown() override { return false; }
    // Craftable: "craft" is sent (one request per craft at a time); on the answer (also one a server
    // alert dropped) an answer other than Ok shows "ALERT_COULDNT_MAKE_EVENT_CRAFT", then `onFinish`
    // runs. Not craftable: "ALERT_CRAFT_LIMIT_REACHED" with the limit, then `onFinish`. While a craft
    // of it waits for its answer: `onFinish` at once, nothing sent.
    void MakeCraft(std::function<void()> onFinish) override;

    // The event's craft counts; none without a progress record of the event.
    std::shared_ptr<EventCraftProgress> EventProgress() const;
    // Every required item is owned (a craft without ingredients always is).
    bool IsEnoughIngredients() const;
    // A craft of this recipe waits for the server's answer.
    bool IsCraftInFlight() const { return *_inFlight; }

    // Whether the player leads a guild (Guilds::IsLeader; a test may put a query in its place, none
    // restores it).
    static bool IsPlayerGuildLeader();
    static void SetLeaderQuery(std::function<bool()> query);

private:
    const std::shared_ptr<Reward>& RequiredItems() const;
    const std::shared_ptr<Reward>& RewardItems() const;

    int _eventId;
    mutable std::shared_ptr<Reward> _reqItems;
    mutable std::shared_ptr<Reward> _reward;
    mutable std::optional<std::map<int, double>> _slots;
    // Shared with the request's completion, which may run after this object is gone.
    std::shared_ptr<bool> _inFlight = std::make_shared<bool>(false);
};

class EventCrafts : public EventKindObject<EventCraftsConfig> {
public:
    using CraftList = std::vector<std::shared_ptr<EventCraft>>;
    using EventKindObject::EventKindObject;

    // The normal, leader-only and guild crafts (a leader craft is only in the leader list, whatever
    // its guild flag), each in configuration order; made together on the first read of any.
    const CraftList& Crafts();
    const CraftList& GuildLeaderCrafts();
    const CraftList& GuildCrafts();
    // The guild crafts followed by the normal ones, made once.
    const CraftList& GuildAndNormalCrafts();
    // The event token in the logged-in user's server inventory, or none (after an error).
    std::shared_ptr<ServerItem> Token() const;

private:
    void SetCrafts();

    std::optional<CraftList> _crafts;
    std::optional<CraftList> _leaderCrafts;
    std::optional<CraftList> _guildCrafts;
    std::optional<CraftList> _guildAndNormalCrafts;
};

} // namespace QuorlinLogic
