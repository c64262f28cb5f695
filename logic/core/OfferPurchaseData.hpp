#pragma once
// The purchase state of a special offer with several prices: the current step of its price ladder.
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

struct OfferPurchaseData {
    double PriceIndexChangedTimestamp = 0; // server time of the last change
    int PriceIndex = 0; // index of the current price

    HARROWBY_JSON_FIELDS(PriceIndexChangedTimestamp, PriceIndex);
};

} // namespace QuorlinLogic
