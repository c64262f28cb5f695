/*
 * Turns the recipes of a craft event into objects that check and send crafts. MakeCraft asks
 * CraftRefusal, sends the request, and its completion clears the in-flight flag and runs the
 * caller's continuation. Ingredient and reward maps are derived from the recipe once and kept,
 * while craft counts, leadership and owned items are asked for again at each check. EventCrafts
 * sorts the recipes into three lists on the first read, and its crafts point into the shared
 * configuration.
 */
#include "logic/events/EventCrafts.hpp"

#include <cmath>
#include <string>
#include <utility>

#include "logic/backend/Backend.hpp"
#include "logic/backend/RequestCatalogue.hpp"
#include "logic/backend/RequestResponse.hpp"
#include "logic/backend/SettledSend.hpp"
#include "logic/core/Callbacks.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/events/EventShop.hpp"
#include "logic/events/EventsProgress.hpp"
#include "logic/events/NewEvents.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/Reward.hpp"
#include "logic/social/Guilds.hpp"

namespace QuorlinLogic {
namespace {

// Each amount cut toward zero to a whole number; a later entry of an id replaces an earlier one.
std::shared_ptr<Reward> WholeAmounts(const std::vector<ItemAmountModel>* items)
{
    // An amount of 2.9 becomes 2 and -2.9 becomes -2; NaN and infinity become 0. Two entries of
    // one id with 3 and then 1 leave 1, not 4. A null list gives an empty reward.
    auto reward = std::make_shared<Reward>();
    if (items)
        for (const ItemAmountModel& item : *items)
            reward->ItemIdsAmount[item.TemplateId] = std::isfinite(item.Amount) ? std::trunc(item.Amount) : 0;
    return reward;
}

std::function<bool()>& LeaderQuery()
{
    static std::function<bool()> query;
    return query;
}

} // namespace

bool EventCraft::IsPlayerGuildLeader()
{
    // An empty function, the initial state, falls through to the guild's own answer.
    if (LeaderQuery())
        return LeaderQuery()();
    return GameManager::Backend().Guilds().IsLeader();
}

void EventCraft::SetLeaderQuery(std::function<bool()> query)
{
    LeaderQuery() = std::move(query);
}

EventCraft::EventCraft(int eventId, std::shared_ptr<EventCraftModel> model, bool dontWarnAboutMissingData)
    : AbstractCraft<EventCraftModel>(std::move(model), dontWarnAboutMissingData)
    , _eventId(eventId)
{ }

std::int32_t EventCraft::Id() const
{
    return Data() ? Data()->Id : 0;
}

bool EventCraft::IsLeaderCraft() const
{
    return Data() && Data()->IsLeaderOnlyCraft;
}

std::int32_t EventCraft::GetLimit() const
{
    return Data() ? Data()->Limit : 0;
}

std::shared_ptr<EventCraftProgress> EventCraft::EventProgress() const
{
    const std::shared_ptr<QuorlinLogic::EventProgress>& progress
        = GameManager::Backend().NewEvents().EventsProgress.GetById(_eventId);
    return progress ? progress->CraftProgress() : nullptr;
}

std::int32_t EventCraft::GetCraftCount() const
{
    std::shared_ptr<EventCraftProgress> progress = EventProgress();
    return progress ? progress->GetCraftedAmount(Id()) : 0;
}

const std::shared_ptr<Reward>& EventCraft::RequiredItems() const
{
    if (!_reqItems)
        _reqItems = WholeAmounts(Data() ? &Data()->Ingredients : nullptr);
    return _reqItems;
}

const std::shared_ptr<Reward>& EventCraft::RewardItems() const
{
    if (!_reward)
        _reward = WholeAmounts(Data() ? &Data()->Rewards : nullptr);
    return _reward;
}

std::shared_ptr<Reward> EventCraft::GetRequiredItems()
{
    return RequiredItems();
}

std::shared_ptr<Reward> EventCraft::GetReward()
{
    return RewardItems();
}

const std::map<int, double>& EventCraft::GetSlots() const
{
    // The slots are a copy of the ingredient map, taken on the first call.
    if (!_slots)
        _slots = RequiredItems()->ItemIdsAmount;
    return *_slots;
}

std::int32_t EventCraft::GetMainRewardItemId() const
{
    const std::map<int, double>& rewards = RewardItems()->ItemIdsAmount;
    // The map is ordered by id, so this is the lowest id and not the first configured one: rewards
    // listed as 9, 4 give 4.
    return rewards.empty() ? 0 : rewards.begin()->first;
}

bool EventCraft::IsEnoughIngredients() const
{
    // An ingredient for which there is no item object counts as missing.
    for (const std::shared_ptr<Item>& item : RequiredItems()->GetItems())
        if (!item || !item->IsEnough(false))
            return false;
    return true;
}

bool EventCraft::IsAbleToBeCrafted() const
{
    // A limit of 0 means unlimited. With a limit of 3, a count of 2 passes and a count of 3 is
    // refused.
    if (GetLimit() != 0 && GetCraftCount() >= GetLimit())
        return false;
    if (IsLeaderCraft() && !IsPlayerGuildLeader())
        return false;
    return IsEnoughIngredients();
}

Refused EventCraft::CraftRefusal() const
{
    // The answer to the craft sent before is still coming: one request per craft at a time.
    if (*_inFlight)
        return Refusal::Silent();
    if (!IsAbleToBeCrafted())
        return Refusal::Alert("ALERT_CRAFT_LIMIT_REACHED", {std::to_string(GetLimit())});
    return std::nullopt;
}

void EventCraft::MakeCraft(std::function<void()> onFinish)
{
    // A refused craft still runs onFinish, so a caller that waits for it can go on.
    if (Refuse(CraftRefusal())) {
        Call(onFinish);
        return;
    }
    *_inFlight = true;
    // The flag is cleared before onFinish runs, so the continuation may start the same craft
    // again. A missing response counts as a failure, but its alert is held back when
    // droppedByAlert is set.
    SendSettled<CraftEventItemRequest>(
        [inFlight = _inFlight, onFinish = std::move(onFinish)](const RequestResponse* response, bool droppedByAlert) {
            *inFlight = false;
            if (!droppedByAlert && (!response || !response->IsOk()))
                AlertManager::Show("ALERT_COULDNT_MAKE_EVENT_CRAFT");
            if (onFinish)
                onFinish();
        },
        Id(), _eventId);
}

void EventCrafts::SetCrafts()
{
    // All three lists are created even without data: they then read as empty, and the getters do
    // not build them again.
    _crafts.emplace();
    _leaderCrafts.emplace();
    _guildCrafts.emplace();
    if (!Data())
        return;
    // The pointer made below shares ownership of the whole configuration but refers to one element
    // of Crafts, so that vector must not be resized while a craft is in use.
    for (EventCraftModel& model : Data()->Crafts) {
        // Each craft shares the configuration's life.
        auto craft = std::make_shared<EventCraft>(EventId(), std::shared_ptr<EventCraftModel>(Data(), &model));
        if (model.IsLeaderOnlyCraft)
            _leaderCrafts->push_back(std::move(craft));
        else if (model.ToGuildInventory)
            _guildCrafts->push_back(std::move(craft));
        else
            _crafts->push_back(std::move(craft));
    }
}

const EventCrafts::CraftList& EventCrafts::Crafts()
{
    if (!_crafts)
        SetCrafts();
    return *_crafts;
}

const EventCrafts::CraftList& EventCrafts::GuildLeaderCrafts()
{
    if (!_leaderCrafts)
        SetCrafts();
    return *_leaderCrafts;
}

const EventCrafts::CraftList& EventCrafts::GuildCrafts()
{
    if (!_guildCrafts)
        SetCrafts();
    return *_guildCrafts;
}

const EventCrafts::CraftList& EventCrafts::GuildAndNormalCrafts()
{
    if (!_guildAndNormalCrafts) {
        // Going through GuildCrafts() and Crafts() builds the lists if need be. Guild crafts A, B
        // and normal craft C give A, B, C.
        _guildAndNormalCrafts = GuildCrafts();
        _guildAndNormalCrafts->insert(_guildAndNormalCrafts->end(), Crafts().begin(), Crafts().end());
    }
    return *_guildAndNormalCrafts;
}

std::shared_ptr<ServerItem> EventCrafts::Token() const
{
    return EventTokens::Find(EventId(), Data() ? Data()->TokenId : 0);
}

} // namespace QuorlinLogic
