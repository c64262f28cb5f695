/*
 * Wraps a template id and amount record that may be absent, reading as 0 and 0 without one, and
 * builds the matching game item on request.
 */
#include "logic/items/BackendItem.hpp"

#include <utility>

#include "logic/items/Item.hpp"

namespace QuorlinLogic {

BackendItem::BackendItem(std::shared_ptr<ItemAmountModel> model)
    : DataObject(std::move(model))
{ }

int BackendItem::TemplateId() const
{
    return Data() ? Data()->TemplateId : 0;
}

double BackendItem::Amount() const
{
    return Data() ? Data()->Amount : 0;
}

std::shared_ptr<Item> BackendItem::GetItem() const
{
    return Item::Create(Amount(), TemplateId());
}

std::vector<std::shared_ptr<BackendItem>> BackendItem::GetList(const std::vector<ItemAmountModel>& records)
{
    std::vector<std::shared_ptr<BackendItem>> list;
    list.reserve(records.size());
    // The copies let the wrappers outlive the vector passed in and keep them apart from later
    // changes to it.
    for (const auto& record : records)
        list.push_back(std::make_shared<BackendItem>(std::make_shared<ItemAmountModel>(record)));
    return list;
}

} // namespace QuorlinLogic
