#pragma once
// The store's product catalogue as the client packages it ("config/store_products.json"): every
// product id the store is started with and the price texts the desktop store shows for it. The
// ids are the suffixes after the store's id prefix; the game data names products by them.
#include <string>
#include <vector>

#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

struct StoreCatalogueProduct {
    std::string Id;
    std::string LocalizedPriceString;
    double LocalizedPrice = 0;
    std::string IsoCurrencyCode;
    std::string LocalizedTitle;
    std::string LocalizedDescription;

    HARROWBY_JSON_FIELDS(
        Id, LocalizedPriceString, LocalizedPrice, IsoCurrencyCode, LocalizedTitle, LocalizedDescription);
};

struct StoreCatalogue {
    std::vector<StoreCatalogueProduct> Products;

    HARROWBY_JSON_FIELDS(Products);
};

} // namespace QuorlinLogic
