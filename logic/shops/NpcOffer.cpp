/*
 * Merges newer models into an existing character offer and pays out its reward. Claim admits free
 * offers, Buy waits for a true payment answer, and both end in ClaimPaid. That step needs a
 * prepared reward and drops it afterwards, so a second claim finds nothing to grant.
 */
#include "logic/shops/NpcOffer.hpp"

#include <memory>
#include <utility>

#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/shops/Shop.hpp"

namespace QuorlinLogic {

void NpcOffer::UpdateModel(const NpcOffer* model)
{
    if (!model)
        return;
    Id = model->Id;
    NpcId = model->NpcId;
    DialogLanguageTag = model->DialogLanguageTag;
    IsForRewardedAd = model->IsForRewardedAd;
    StoreProductId = model->StoreProductId;
    Type = model->Type;
    Requirement = model->Requirement;
    // A model without items clears the own ones. If both share one object, the merge is skipped,
    // so it is not merged into itself.
    if (!model->OfferedItems)
        OfferedItems.reset();
    else if (OfferedItems && OfferedItems != model->OfferedItems)
        OfferedItems->UpdateModel(*model->OfferedItems);
    else
        OfferedItems = model->OfferedItems;
}

void NpcOffer::Claim()
{
    if (!IsFree()) {
        LogicLog::Error("The NPC offer " + std::to_string(Id) + " is paid; it is claimed through its purchase");
        return;
    }
    ClaimPaid();
}

void NpcOffer::ClaimPaid()
{
    if (!CachedReward) {
        LogicLog::Error("Gift reward is null");
        return;
    }
    CachedReward->Claim(false, 1, false);
    EventManager& events = GameManager::EventManager();
    events.OnIncomeModifiersChanged.Invoke();
    events.OnCurrencyChanged.Invoke();
    CachedReward.reset();
}

void NpcOffer::Buy(std::function<void(bool)> result)
{
    if (!result) {
        LogicLog::Error("Given result action is null");
        return;
    }
    if (IsFree()) {
        // Read before Claim, which drops the reward; read later, a granted gift would be reported
        // as false.
        const bool prepared = CachedReward != nullptr;
        Claim();
        result(prepared);
        return;
    }
    // Held while the payment runs: newer models may replace the catalogue's entry meanwhile.
    std::shared_ptr<NpcOffer> self = weak_from_this().lock();
    // An offer not owned by a shared_ptr falls back to the raw pointer and must then outlive the
    // payment.
    NpcOffer* target = self ? self.get() : this;
    auto pay = [self, target, result = std::move(result)](bool paid) {
        if (paid)
            target->ClaimPaid();
        result(paid);
    };
    // A product id wins over the rewarded video when both are set.
    if (!StoreProductId.empty()) {
        GameManager::Shop().Buy(StoreProductId, std::move(pay), STORE_PAYLOAD);
        return;
    }
    RewardedVideo::ShowRewardedVideo(std::move(pay), VIDEO_PLACEMENT);
}

} // namespace QuorlinLogic
