#pragma once
// A deal offered by a non-player character ("SpecialOffers" of the save): a gift with a speaker,
// a line and a way to pay (free, a rewarded video, or a store product).
#include <functional>
#include <memory>
#include <string>

#include "logic/items/Gift.hpp"
#include "logic/shops/SpecialOfferType.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

class NpcOffer : public Gift, public std::enable_shared_from_this<NpcOffer> {
public:
    static constexpr const char* VIDEO_PLACEMENT = "npc_offer";
    // The store purchase of an offer names no package: the offer is not a shop product.
    static constexpr const char* STORE_PAYLOAD = "empty payload";

    std::string Name;
    int NpcId = 0; // which character speaks
    std::string DialogLanguageTag; // localisation key of the character's line
    bool IsForRewardedAd = false;
    std::string StoreProductId; // paid by a store purchase when set
    SpecialOfferType Type = SpecialOfferType::Unknown;

    HARROWBY_JSON_FIELDS_WITH_BASE(Gift, Name, NpcId, DialogLanguageTag, IsForRewardedAd, StoreProductId, Type);

    bool IsFree() const { return !IsForRewardedAd && StoreProductId.empty(); }

    // Takes the model's id, speaker, line, payment, type and requirement, and its offered items
    // (merged into the own reward); the name and the gift's income and x5 settings are kept.
    void UpdateModel(const NpcOffer* model);
    // Claims the prepared reward (marked claimed, not silent), raises OnIncomeModifiersChanged and
    // OnCurrencyChanged and drops it; without a prepared reward "Gift reward is null". Free offers
    // only: a paid offer is claimed through Buy.
    void Claim() override;
    // Pays the offer (a store purchase of StoreProductId through Shop::Buy with STORE_PAYLOAD, or a rewarded video)
    // and claims it inside a true answer only. A free offer is claimed at once.
    void Buy(std::function<void(bool)> result);
    // Drops the prepared reward.
    void DeclineSpecialOffer() { CachedReward.reset(); }

private:
    void ClaimPaid();
};

} // namespace QuorlinLogic
