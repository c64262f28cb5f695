/*
 * Prepares a gift's contents as one Reward, built at the first request and kept until claimed, so
 * that what is shown is what is granted. A claim, single or fivefold, grants it, raises the income
 * and currency events, and runs the claim callback last.
 */
#include "logic/items/Gift.hpp"

#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/economy/CurrencyType.hpp"
#include "logic/economy/Pocket.hpp"

namespace QuorlinLogic {

bool Gift::IsAbleToBeOffered() const
{
    return !Requirement || Requirement->IsUnlocked();
}

std::shared_ptr<Reward> Gift::GetPreparedItems()
{
    if (CachedReward)
        return CachedReward;
    auto reward = std::make_shared<Reward>();
    if (OfferedItems)
        reward->UpdateModel(*OfferedItems);
    if (IsContainingBasicCurrency) {
        // The income is taken when the reward is prepared, not when it is claimed: 20 per second
        // over 3600 seconds adds 72000.
        const double perSecond = GameManager::Pocket().GetIncomePerSecondForCurrencyType(CurrencyType::Basic, false);
        reward->AddJules(perSecond * SecondsOfIncomeToAdd);
    }
    CachedReward = reward;
    return CachedReward;
}

void Gift::ClaimPrepared(bool dontMarkAsClaimed, int mod)
{
    std::shared_ptr<Reward> reward = GetPreparedItems();
    reward->Claim(dontMarkAsClaimed, mod, false);
    EventManager& events = GameManager::EventManager();
    events.OnIncomeModifiersChanged.Invoke();
    events.OnCurrencyChanged.Invoke();
    // The next request builds the reward anew, with the income of that time.
    CachedReward.reset();
    // Cleared before running, so a callback that claims again cannot run itself twice.
    std::function<void()> onClaim = std::move(_onClaim);
    _onClaim = nullptr;
    if (onClaim)
        onClaim();
}

void Gift::Claim()
{
    ClaimPrepared(false, 1);
}

void Gift::ClaimX5()
{
    ClaimPrepared(true, 5);
}

void Gift::UpdateModel(const Gift* model)
{
    if (!model)
        return;
    Id = model->Id;
    IsContainingBasicCurrency = model->IsContainingBasicCurrency;
    SecondsOfIncomeToAdd = model->SecondsOfIncomeToAdd;
    // An existing reward is updated in place, so its holders see the new items; without one, the
    // model's object is shared.
    if (!model->OfferedItems)
        OfferedItems.reset();
    else if (OfferedItems)
        OfferedItems->UpdateModel(*model->OfferedItems);
    else
        OfferedItems = model->OfferedItems;
}

} // namespace QuorlinLogic
