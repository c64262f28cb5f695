#pragma once
// The item template catalogue over the client's item configuration. The facade makes it empty; the
// client's loading step refreshes it with the configuration, and a later refresh rebuilds it.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/data/DataObject.hpp"
#include "logic/economy/CurrencyType.hpp"
#include "logic/items/ItemModel.hpp"
#include "logic/items/ItemTemplates.hpp"

namespace QuorlinLogic {

class Item;

class Items : public Harrowby::Networking::DataObject<ItemTemplates> {
public:
    // The template ids of the currencies.
    static constexpr int BASIC_TEMPLATE_ID = 1;
    static constexpr int WATTS_TEMPLATE_ID = 2;
    static constexpr int PREMIUM_TEMPLATE_ID = 3;

    // Empty, without the missing-data warning (as the facade makes it).
    Items();
    explicit Items(std::shared_ptr<ItemTemplates> templates, bool dontWarnAboutMissingData = false);

    // The template of `id`, or none.
    std::shared_ptr<ItemModel> TryGetTemplateById(int id) const;
    // A new item over the template of `id` with no forced amount (an item without a template, with
    // the data-object error, when the id is unknown).
    std::shared_ptr<Item> GetItem(int id) const;
    // The template id of the currency; 0 with an error line for a type without one.
    int GetCurrencyTemplateId(CurrencyType type) const;
    // Whether `id` is the template of a currency, and which.
    bool IsCurrencyTemplate(int id) const;
    CurrencyType CurrencyOfTemplate(int id) const; // Unknown when none
    std::shared_ptr<Item> GetCurrencyItemTemplate(CurrencyType type) const;
    std::shared_ptr<Item> GetJulesCurrencyTemplayeItem() const;
    std::shared_ptr<Item> GetWattsCurrencyTemplateItem() const;
    std::shared_ptr<Item> GetPremiumCurrencyTemplateItem() const;
    // New items, one per Trophy or Avatar template, in list order, on every call.
    std::vector<std::shared_ptr<Item>> GetTrophies() const;
    std::vector<std::shared_ptr<Item>> GetAvatars() const;

    // Grows on every refresh: caches built over the templates compare it to know they are stale.
    std::uint64_t Generation() const { return _generation; }

protected:
    void OnDataRefreshed() override;

private:
    std::map<int, std::shared_ptr<ItemModel>> _itemTemplates;
    std::vector<std::shared_ptr<ItemModel>> _trophies;
    std::vector<std::shared_ptr<ItemModel>> _avatars;
    std::map<CurrencyType, int> _currenciesItemIds;
    std::map<CurrencyType, int> _currencyToItemId;
    std::uint64_t _generation = 0;
};

} // namespace QuorlinLogic
