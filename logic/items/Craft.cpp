/*
 * Answers whether a recipe can be made now, prices and skips its cooldown, and carries the craft
 * out. The checks and previews read the player record, the pocket and the batch size held by
 * Crafts at the moment of the call, so their answers change with those. MakeCraft either completes
 * at once or, for a server item, asks the server first and completes in its answer. Both ways meet
 * in OnCraftFinished, which does the counting, spending and granting.
 */
#include "logic/items/Craft.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "logic/backend/Backend.hpp"
#include "logic/core/Callbacks.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/SafeMath.hpp"
#include "logic/core/Timer.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/items/Crafts.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/Items.hpp"
#include "logic/items/Reward.hpp"
#include "logic/items/SoulOfTheGod.hpp"

namespace QuorlinLogic {

namespace CraftChecks {

unsigned AmountToCraft()
{
    return GameManager::Crafts().AmountToCraft();
}

float Progress(const std::map<int, double>& slots, unsigned craftsAtOnce)
{
    double required = 0;
    double owned = 0;
    // Each ingredient is capped at its own need, so a surplus of one cannot hide a lack of
    // another: needing 10 and 10 while owning 30 and 5 gives (10 + 5) / 20 = 0.75.
    for (const auto& [id, amount] : slots) {
        const double needed = amount * craftsAtOnce;
        required += needed;
        std::shared_ptr<Item> item = GameManager::Items().TryGetTemplateById(id) ? Item::Create(1, id) : nullptr;
        owned += std::min(item ? item->GetOwnedAmount() : 0.0, needed);
    }
    // Guards the division, which would be 0 / 0 for a recipe without ingredients.
    if (required <= 0)
        return 0;
    return static_cast<float>(owned / required);
}

bool IsUsingTrophies(const std::map<int, double>& slots)
{
    Player* player = GameManager::Player();
    if (!player || !player->GetTrophies().ItemIdToAmount)
        return false;
    const std::map<int, double>& trophies = *player->GetTrophies().ItemIdToAmount;
    return std::any_of(slots.begin(), slots.end(), [&](const auto& slot) { return trophies.contains(slot.first); });
}

} // namespace CraftChecks

namespace {

// The slot getters return references, so their fallback must be an object that outlives the call.
const std::map<int, double>& NoSlots()
{
    static const std::map<int, double> none;
    return none;
}

} // namespace

Craft::Craft(std::shared_ptr<CraftModel> model)
    : AbstractCraft<CraftModel>(std::move(model), false)
    , _resetCooldownPrices{{0, 10}, {1, 10}, {2, 20}, {3, 30}, {4, 50}, {5, 75}, {6, 100}}
{ }

const std::shared_ptr<QuorlinLogic::Reward>& Craft::Reward() const
{
    static const std::shared_ptr<QuorlinLogic::Reward> none;
    return Data() ? Data()->Reward : none;
}

const std::map<int, double>& Craft::Slots() const
{
    return Data() ? Data()->Slots : NoSlots();
}

double Craft::Cooldown() const
{
    return Data() ? Data()->Cooldown : 0;
}

CraftTab Craft::BelongTab() const
{
    return Data() ? Data()->BelongTab : CraftTab::Materials;
}

std::int32_t Craft::Id() const
{
    return Data() ? Data()->Id : 0;
}

std::int32_t Craft::SecondsOfCooldownLeft() const
{
    const Player* player = GameManager::Player();
    if (!player || !player->CraftsCooldowns)
        return 0;
    auto found = player->CraftsCooldowns->find(Id());
    // A recipe without an entry counts as last crafted at time 0. With an entry of 1000 and a
    // cooldown of 60, 14.5 seconds left at 1045.5 round to 14, and 0.4 left at 1059.6 round to 0,
    // so HaveCooldown can turn false up to half a second early.
    const double last = found == player->CraftsCooldowns->end() ? 0 : found->second;
    const double left = std::max(0.0, last + Cooldown() - Timer::Timestamp());
    // The cap comes before the cast because converting a double beyond the int32 range is
    // undefined.
    return static_cast<std::int32_t>(std::min(SafeMath::RoundHalfToEven(left), 2147483647.0));
}

float Craft::CooldownProgress() const
{
    const double cooldown = Cooldown();
    if (cooldown <= 0)
        return 0;
    // This is the share still to wait, not the share done: 15 of 60 seconds left gives 0.25.
    return std::clamp(static_cast<float>(SecondsOfCooldownLeft() / cooldown), 0.0f, 1.0f);
}

std::int32_t Craft::GetResetCooldownPrice() const
{
    const Player* player = GameManager::Player();
    if (!player || !player->CraftsToday)
        return 0;
    auto count = player->CraftsToday->find(Id());
    if (count == player->CraftsToday->end())
        return FIRST_RESET_PRICE;
    // The key is today's count of presses: 3 costs 30, 6 costs 100, and 7 is past the table and
    // costs MAX_RESET_PRICE.
    auto price = _resetCooldownPrices.find(count->second);
    return price == _resetCooldownPrices.end() ? MAX_RESET_PRICE : price->second;
}

bool Craft::ResetCooldown()
{
    const std::int32_t price = GetResetCooldownPrice();
    Currency& gems = GameManager::Pocket().Premium();
    if (!gems.IsEnough(price))
        return false;
    gems.Spend(price);
    // With its entry gone the recipe falls back to a last craft at time 0. CraftsToday is left
    // alone, so skipping again does not become cheaper the same day.
    if (Player* player = GameManager::Player(); player && player->CraftsCooldowns)
        player->CraftsCooldowns->erase(Id());
    return true;
}

bool Craft::IsAbleToBeCrafted() const
{
    if (HaveCooldown())
        return false;
    const Crafts& crafts = GameManager::Crafts();
    // This must be asked before the gem check at the end: GemsPrice answers 0 for a batch without
    // a price, and that check alone would take it as free.
    if (!crafts.IsMultipleCraftPriced())
        return false;
    const unsigned n = crafts.AmountToCraft();
    for (const auto& [id, amount] : Slots()) {
        // The whole batch must be covered: a slot of 3 with n = 5 asks for 15. An id that yields
        // no item makes the recipe uncraftable.
        std::shared_ptr<Item> item = Item::Create(amount * n, id);
        if (!item || !item->IsEnough(false))
            return false;
    }
    return GameManager::Pocket().Premium().IsEnough(crafts.GemsPrice());
}

std::shared_ptr<QuorlinLogic::Reward> Craft::GetRequiredItems()
{
    auto required = std::make_shared<QuorlinLogic::Reward>();
    // The slots are copied, so the multiplication below leaves the recipe itself unchanged.
    required->ItemIdsAmount = Slots();
    const Crafts& crafts = GameManager::Crafts();
    const unsigned n = crafts.AmountToCraft();
    if (n > 1)
        for (auto& [id, amount] : required->ItemIdsAmount)
            amount *= n;
    // The gem price already covers the whole batch, so it is not multiplied by n.
    if (const std::int32_t gems = crafts.GemsPrice(); gems > 0)
        required->AddItem(Item::Create(gems, Items::PREMIUM_TEMPLATE_ID));
    return required;
}

std::shared_ptr<QuorlinLogic::Reward> Craft::GetReward()
{
    auto preview = std::make_shared<QuorlinLogic::Reward>();
    if (!Reward())
        return preview;
    // Rounding comes before multiplying: an amount of 2.5 rounds to 2, so three crafts show 6,
    // where rounding 7.5 once would show 8.
    const unsigned n = GameManager::Crafts().AmountToCraft();
    // A claim grants each item's amount rounded half to even, n times: the preview shows the same.
    for (const auto& [id, amount] : Reward()->ItemIdsAmount)
        preview->ItemIdsAmount[id] = SafeMath::RoundHalfToEven(amount) * n;
    return preview;
}

std::int32_t Craft::GetMainRewardItemId() const
{
    if (!Reward()) {
        LogicLog::Error("Reward of the craft with id $" + std::to_string(Id()) + " is Null");
        return 0;
    }
    std::vector<std::shared_ptr<Item>> items = Reward()->GetItems();
    if (items.empty() || !items.front()) {
        LogicLog::Error("Reward items are null or empty");
        return 0;
    }
    return items.front()->Id();
}

Refused Craft::CraftRefusal() const
{
    if (!IsAbleToBeCrafted())
        return Refusal::Silent();
    return std::nullopt;
}

void Craft::MakeCraft(std::function<void()> onFinish)
{
    if (Refuse(CraftRefusal())) {
        Call(onFinish);
        return;
    }
    // The main result is looked up before anything is spent, so a recipe whose result has no
    // template costs nothing.
    std::shared_ptr<ItemModel> result = GameManager::Items().TryGetTemplateById(GetMainRewardItemId());
    if (!result) {
        Call(onFinish);
        return;
    }
    if (result->IsServerItem) {
        SendRequestToCraft(result->Id, std::move(onFinish));
        return;
    }
    OnCraftFinished();
    Call(onFinish);
}

void Craft::SendRequestToCraft(int itemId, std::function<void()> onFinish)
{
    // The pending request does not keep the recipe alive, since Crafts::Initialize may drop it
    // meanwhile; onFinish still runs then. The recipe must be owned by a shared_ptr, or this
    // pointer is empty and the answer completes nothing.
    std::weak_ptr<Craft> self = weak_from_this();
    const auto amount = static_cast<int>(GameManager::Crafts().AmountToCraft());
    GameManager::Backend().SoulOfTheGod().CraftEnhanceStone(
        itemId, amount, [self, onFinish = std::move(onFinish)](bool made) {
            // Only a craft the server made is counted, spent and granted here.
            if (std::shared_ptr<Craft> craft = self.lock(); craft && made)
                craft->OnCraftFinished();
            if (onFinish)
                onFinish();
        });
}

void Craft::OnCraftFinished()
{
    Player* player = GameManager::Player();
    if (!player)
        return;
    // The batch size and its gem price are read once up front, so the counting, spending and
    // claiming below all use the same values.
    const unsigned n = GameManager::Crafts().AmountToCraft();
    const std::int32_t gems = GameManager::Crafts().GemsPrice();
    if (!player->CraftsToday)
        player->CraftsToday.emplace();
    // One press counts once here whatever its size, while the lifetime count and the task grow by
    // n: a batch of 5 adds 1 here and 5 there, so the reset price moves by one step.
    ++(*player->CraftsToday)[Id()];
    player->NumberOfCrafts += n;
    player->IncrementTaskProgress(TaskType::CraftItem, n);
    for (const auto& [id, amount] : Slots())
        if (std::shared_ptr<Item> item = Item::Create(1, id)) // server items are not spent locally
            item->Spend(amount * n);
    if (gems > 0)
        GameManager::Pocket().Premium().Spend(gems);
    // The map is optional in the player record and is made at the first craft; without it
    // SecondsOfCooldownLeft would answer 0.
    if (!player->CraftsCooldowns)
        player->CraftsCooldowns.emplace();
    (*player->CraftsCooldowns)[Id()] = Timer::Timestamp();
    // The reward object belongs to the recipe and is claimed again at every craft, so it is not
    // marked as claimed.
    if (Reward())
        Reward()->Claim(true, static_cast<int>(n), false);
    // The events come last, so listeners find the ingredients spent, the cooldown running and the
    // reward claimed.
    ClientEvents::RefreshCraftsPanel().Invoke();
    GameManager::EventManager().OnCraftDone.Invoke();
}

} // namespace QuorlinLogic
