#pragma once
// A deal offered by a non-player character ("SpecialOffers" of the save): a gift with a speaker,
// a line and a way to pay.
#include <string>

#include "logic/items/Gift.hpp"
#include "logic/shops/SpecialOfferType.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

class NpcOffer : public Gift {
public:
    std::string Name;
    int NpcId = 0; // which character speaks
    std::string DialogLanguageTag; // localisation key of the character's line
    bool IsForRewardedAd = false;
    std::string StoreProductId; // paid by a store purchase when set
    SpecialOfferType Type = SpecialOfferType::Unknown;

    HARROWBY_JSON_FIELDS_WITH_BASE(Gift, Name, NpcId, DialogLanguageTag, IsForRewardedAd, StoreProductId, Type);
};

} // namespace QuorlinLogic
