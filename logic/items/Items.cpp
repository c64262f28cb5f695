/*
 * Indexes the configuration's templates by id and answers lookups of templates, trophies, avatars
 * and currencies from those tables. Both constructors end in OnDataRefreshed, which rebuilds the
 * tables from the held data and raises the generation; the lookups only read them. The items
 * handed out are new wrappers around shared templates, so a lookup copies no template.
 */
#include "logic/items/Items.hpp"

#include <string>
#include <utility>

#include "logic/core/LogicLog.hpp"
#include "logic/items/Item.hpp"

namespace QuorlinLogic {

Items::Items()
    : Items(nullptr, true)
{ }

Items::Items(std::shared_ptr<ItemTemplates> templates, bool dontWarnAboutMissingData)
    : DataObject(std::move(templates), dontWarnAboutMissingData)
    , _currenciesItemIds{{CurrencyType::Basic, BASIC_TEMPLATE_ID}, {CurrencyType::Watts, WATTS_TEMPLATE_ID},
          {CurrencyType::Premium, PREMIUM_TEMPLATE_ID}}
{
    // The constructor does not run the refresh hook; fill the tables here.
    OnDataRefreshed();
}

// Rebuilds from nothing, so a template that newer data dropped does not linger. Without data, the
// currency ids are all that remains.
void Items::OnDataRefreshed()
{
    _itemTemplates.clear();
    _trophies.clear();
    _avatars.clear();
    _currencyToItemId.clear();
    if (Data()) {
        for (const auto& model : Data()->Items) {
            if (!model)
                continue;
            // With a repeated id the later model takes the map entry.
            _itemTemplates[model->Id] = model;
            if (model->Type == ItemType::Trophy)
                _trophies.push_back(model);
            else if (model->Type == ItemType::Avatar)
                _avatars.push_back(model);
        }
    }
    // These ids come from the constructor and not from the data, so GetCurrencyTemplateId works
    // even while the catalogue is empty.
    _currencyToItemId = _currenciesItemIds;
    ++_generation;
}

std::shared_ptr<ItemModel> Items::TryGetTemplateById(int id) const
{
    auto found = _itemTemplates.find(id);
    return found == _itemTemplates.end() ? nullptr : found->second;
}

std::shared_ptr<Item> Items::GetItem(int id) const
{
    return std::make_shared<Item>(TryGetTemplateById(id));
}

int Items::GetCurrencyTemplateId(CurrencyType type) const
{
    auto found = _currencyToItemId.find(type);
    if (found == _currencyToItemId.end()) {
        LogicLog::Error(std::string("can't get currency item template id") + CurrencyTypeName(type));
        return 0;
    }
    return found->second;
}

bool Items::IsCurrencyTemplate(int id) const
{
    return CurrencyOfTemplate(id) != CurrencyType::Unknown;
}

CurrencyType Items::CurrencyOfTemplate(int id) const
{
    // 0 is what GetCurrencyTemplateId answers for a type without a template, so it must not match
    // a currency here.
    if (id == 0)
        return CurrencyType::Unknown;
    // Premium, Basic, then Watts: the order in which owned amounts are looked up.
    for (CurrencyType type : {CurrencyType::Premium, CurrencyType::Basic, CurrencyType::Watts}) {
        auto found = _currencyToItemId.find(type);
        if (found != _currencyToItemId.end() && found->second == id)
            return type;
    }
    return CurrencyType::Unknown;
}

std::shared_ptr<Item> Items::GetCurrencyItemTemplate(CurrencyType type) const
{
    // A type without an id gives 0 here. The result is never null: when no template is found, the
    // item is made without one.
    auto model = TryGetTemplateById(GetCurrencyTemplateId(type));
    if (!model)
        LogicLog::Error(std::string("can't get currency item template") + CurrencyTypeName(type));
    return std::make_shared<Item>(std::move(model));
}

std::shared_ptr<Item> Items::GetJulesCurrencyTemplayeItem() const
{
    return GetCurrencyItemTemplate(CurrencyType::Basic);
}

std::shared_ptr<Item> Items::GetWattsCurrencyTemplateItem() const
{
    return GetCurrencyItemTemplate(CurrencyType::Watts);
}

std::shared_ptr<Item> Items::GetPremiumCurrencyTemplateItem() const
{
    return GetCurrencyItemTemplate(CurrencyType::Premium);
}

std::vector<std::shared_ptr<Item>> Items::GetTrophies() const
{
    return Item::GetList(_trophies);
}

std::vector<std::shared_ptr<Item>> Items::GetAvatars() const
{
    return Item::GetList(_avatars);
}

} // namespace QuorlinLogic
